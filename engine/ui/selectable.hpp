#pragma once
// Base of the widgets the player uses (button, slider, toggle): an interactable flag and the
// tints of its target graphic (by default the object's first graphic) while normal, pressed
// and not interactable.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool pressed() const { return pressed_; }

    bool acceptsPointer() const override { return interactable_ && isActiveAndEnabled(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Awake() override;
    void OnDisable() override;

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Interactable", &Selectable::interactable_)
            .Field("TargetGraphic", &Selectable::targetGraphic)
            .Field("NormalColor", &Selectable::normalColor)
            .Field("PressedColor", &Selectable::pressedColor)
            .Field("DisabledColor", &Selectable::disabledColor)
            .Operation("SetInteractable", &Selectable::SetInteractable);
    }

private:
    void UpdateTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
