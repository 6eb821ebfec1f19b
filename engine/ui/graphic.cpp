/*
 * Gives a canvas graphic its rectangle, adding a RectTransform when the object has none, and
 * combines its colour with both tints at draw time.
 */
#include "engine/ui/graphic.hpp"

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform& Graphic::rect() const {
    return EnsureRectTransform(gameObject());
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
    return Modulate(Modulate(Color, tint_), context.tint());
}

bool Graphic::Contains(Vec2 point) const {
    return QuadContains(rect().worldQuad(), point);
}

}  // namespace engine
