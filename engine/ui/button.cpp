/*
 * Runs the same OnClick actions for a pointer click and a submit.
 */
#include "engine/ui/button.hpp"

namespace engine {
ENGINE_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent&) {
    InvokeAll(OnClick);
}

void Button::OnSubmit() {
    InvokeAll(OnClick);
}

}  // namespace engine
