#include "engine/ui/slider.hpp"

#include <cmath>

namespace engine {
ENGINE_COMPONENT(Slider);

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp01(value_);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) InvokeAll(onValueChanged, value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp01(value);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 point) {
    RectTransform* area = handleRect && handleRect->parentRect() ? handleRect->parentRect()
                                                                 : &EnsureRectTransform(gameObject());
    Rect r = area->rect();
    float x = area->transform().InverseTransformPoint({point.x, point.y, 0}).x;
    float v = (x - r.min.x) / r.size.x;
    if (std::isfinite(v)) SetValue(v);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.get()) fill->SetAnchorMax({value_, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({value_, handle->anchorMin().y});
        handle->SetAnchorMax({value_, handle->anchorMax().y});
    }
}

}  // namespace engine
