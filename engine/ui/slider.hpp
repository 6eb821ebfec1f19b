#pragma once
// A horizontal slider with a value from 0 to 1, set by pressing and dragging along the area
// the handle slides in (the handle's parent, or the slider itself without a handle). The fill
// rectangle's right anchor and the handle's anchors follow the value. While it has the focus,
// "Left" and "Right" move the value by KeyStep. Every change of the value runs the actions
// with it.

#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_action.hpp"

namespace engine {

class Slider : public Selectable {
public:
    // The change of the value by one press of "Left" or "Right".
    static constexpr float KeyStep = 0.1f;

    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;
    std::vector<UiAction> OnValueChanged;

    float value() const { return Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void Awake() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool OnStep(int direction) override;

    static void Reflect(TypeBuilder<Slider>& t) {
        Selectable::Reflect(t);
        t.Field("Value", &Slider::Value)
            .Field("FillRect", &Slider::FillRect)
            .Field("HandleRect", &Slider::HandleRect)
            .Field("OnValueChanged", &Slider::OnValueChanged)
            .Operation("SetValue", &Slider::SetValue);
    }

private:
    void SetFromPointer(Vec2 point);
    void UpdateVisuals();
    // Authored (see Reflect); changed through SetValue.
    float Value = 0;
};

}  // namespace engine
