#pragma once
// Base of the widgets the player uses (button, slider, toggle): an interactable flag and the
// tints of its target graphic (by default the object's first graphic) while normal, pressed
// and not interactable. The keyboard and game controllers reach it through the focus
// (UiNavigation): "Submit" on the focused widget and "Left"/"Right" steps.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    Ref<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return Interactable; }
    void SetInteractable(bool interactable);
    bool pressed() const { return pressed_; }

    bool acceptsPointer() const override { return Interactable && isActiveAndEnabled(); }
    // Whether the focus may come to it: it takes the pointer and does something with it (a
    // button without actions only catches presses, like a dialog's shade).
    virtual bool navigable() const { return acceptsPointer(); }
    // "Submit" while it has the focus: what a click does.
    virtual void OnSubmit() {}
    // "Left" (-1) or "Right" (+1) while it has the focus; false leaves the press to move the
    // focus.
    virtual bool OnStep(int /*direction*/) { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Awake() override;
    void OnDisable() override;

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Interactable", &Selectable::Interactable)
            .Field("TargetGraphic", &Selectable::TargetGraphic)
            .Field("NormalColor", &Selectable::NormalColor)
            .Field("PressedColor", &Selectable::PressedColor)
            .Field("DisabledColor", &Selectable::DisabledColor)
            .Operation("SetInteractable", &Selectable::SetInteractable);
    }

private:
    void UpdateTint();
    // Authored (see Reflect); changed through SetInteractable.
    bool Interactable = true;
    bool pressed_ = false;
};

}  // namespace engine
