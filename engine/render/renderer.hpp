#pragma once
// Base of everything drawn in the world: a colour tint, a sorting layer and an order within
// it. Drawn in sorting-layer order, then by order, then in creation order.

#include <string>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

class Renderer : public Component {
public:
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Color", &Renderer::color)
            .Field("SortingLayer", &Renderer::sortingLayerName)
            .Field("Order", &Renderer::sortingOrder);
    }
};

}  // namespace engine
