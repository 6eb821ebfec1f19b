/*
 * Turns pointer positions and key steps into a value clamped to 0 to 1 and mirrors it in the
 * anchors of the fill and handle. Pointer and keys both go through SetValue, so the actions run
 * the same way for either.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

namespace engine {
ENGINE_COMPONENT(Slider);

void Slider::Awake() {
    Selectable::Awake();
    Value = Clamp01(Value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float before = Value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so dragging on past an end runs nothing.
    if (Value != before) InvokeAll(OnValueChanged, Value);
}

void Slider::SetValueWithoutNotify(float value) {
    Value = Clamp01(value);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

bool Slider::OnStep(int direction) {
    // Steps land on whole multiples of the step, wherever the pointer left the value.
    constexpr float kSlack = 1e-3f;
    float steps = Value / KeyStep;
    // From 0.34, right goes to 0.4 and left to 0.3. The slack absorbs float error: 0.3 may divide
    // to 2.9999, whose floor would bring it back to 0.3.
    steps = direction > 0 ? std::floor(steps + kSlack) + 1 : std::ceil(steps - kSlack) - 1;
    SetValue(steps * KeyStep);
    return true;
}

void Slider::SetFromPointer(Vec2 point) {
    RectTransform* area = HandleRect && HandleRect->parentRect() ? HandleRect->parentRect()
                                                                 : &EnsureRectTransform(gameObject());
    Rect r = area->rect();
    float x = area->transform().InverseTransformPoint({point.x, point.y, 0}).x;
    float v = (x - r.min.x) / r.size.x;
    // An area of zero width divides by zero; the value then stays.
    if (std::isfinite(v)) SetValue(v);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = FillRect.get()) fill->SetAnchorMax({Value, fill->anchorMax().y});
    if (RectTransform* handle = HandleRect.get()) {
        handle->SetAnchorMin({Value, handle->anchorMin().y});
        handle->SetAnchorMax({Value, handle->anchorMax().y});
    }
}

}  // namespace engine
