#include "engine/ui/selectable.hpp"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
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
    if (Graphic* g = targetGraphic.get())
        g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
