#pragma once
// Base of everything drawn: a colour tint, a sorting layer and an order within it. World
// renderers are drawn per camera in sorting-layer order, then by order, then in creation
// order; screen-space renderers (canvases) are drawn over every camera, sorted the same way.

#include <string>

#include "engine/core/colorable.hpp"
#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/look.hpp"
#include "engine/render/pixel_mapping.hpp"

namespace engine {

class RenderContext;

class Renderer : public Component, public Colorable {
public:
    // Named as its type, so in renderers the type is written engine::Color.
    engine::Color Color = engine::Color::White();
    std::string SortingLayer = "Default";
    int SortingOrder = 0;

    const engine::Color& GetColor() const override { return Color; }
    void SetColor(const engine::Color& c) override { Color = c; }

    // Draws this renderer with the context's current camera (or in screen space).
    virtual void Draw(RenderContext& /*context*/) {}
    virtual bool screenSpace() const { return false; }
    // Adds what decides this renderer's drawing to a fingerprint, with world positions taken
    // relative to `anchor` (so that a layer moved as a whole keeps its fingerprint); false for
    // a renderer that changes on its own (its layer is then drawn afresh every frame).
    virtual bool AddLook(Look& /*look*/, const Vec3& /*anchor*/) const { return false; }
    // For a screen-space renderer: how the world renderers nested under it (drawn in the
    // screen-space pass, in sorting order with it) map their world positions to pixels. By
    // default world units are output pixels from the bottom left.
    virtual PixelMapping nestedMapping(Size output) const {
        return PixelMapping::ScreenPixels(static_cast<float>(output.height));
    }

protected:
    // The placement (relative to the anchor), colour and order.
    void AddPlacement(Look& look, const Vec3& anchor) const;

public:
    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Color", &Renderer::Color)
            .Field("SortingLayer", &Renderer::SortingLayer)
            .Field("SortingOrder", &Renderer::SortingOrder);
    }
};

}  // namespace engine
