/*
 * Keeps a widget's graphic tinted for its state: each handler changes the flags, then UpdateTint
 * picks the colour, with not interactable winning over pressed.
 */
#include "engine/ui/selectable.hpp"

namespace engine {

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::SetInteractable(bool interactable) {
    Interactable = interactable;
    // Otherwise the pressed tint could return when the widget is made interactable again.
    if (!interactable) pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    if (Graphic* g = TargetGraphic.get())
        g->SetTint(!Interactable ? DisabledColor : pressed_ ? PressedColor : NormalColor);
}

}  // namespace engine
