#pragma once
// Gives a horizontal strip room for half its view at both ends, so that its first and last
// items can sit in the middle: the strip is as wide as its first child (the content) plus the
// view (its parent), and the content starts half a view in. Follows changes of either width.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class CenterScrollContent : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CenterScrollContent>&) {}

private:
    void Resize();

    float previousViewWidth = -1;
    float previousContentWidth = -1;
};

}  // namespace game
