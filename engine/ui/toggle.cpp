/*
 * Switches toggles on and off, where turning one on turns off the rest of its group. Clicks and
 * submits go through Flip, code through the setters, and both end in Set, which updates the mark,
 * the group and then the listeners.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

namespace engine {
ENGINE_COMPONENT(Toggle);
ENGINE_COMPONENT(ToggleGroup);

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* g = Group.get()) g->Add(*this);
    if (Graphic* mark = Checkmark.get()) mark->SetEnabled(IsOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = Group.get()) g->Remove(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == IsOn) return;
    // Set before the group and the actions run, so they see the new state.
    IsOn = on;
    if (Graphic* mark = Checkmark.get()) mark->SetEnabled(on);
    // The others report off before this one reports on.
    if (ToggleGroup* g = Group.get(); g && on) g->TurnOthersOff(*this, notify);
    if (notify) InvokeAll(OnValueChanged, on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    Flip();
}

void Toggle::OnSubmit() {
    Flip();
}

void Toggle::Flip() {
    ToggleGroup* g = Group.get();
    // Only clicks and submits are held back; SetIsOn(false) still switches it off.
    if (IsOn && g && !g->AllowSwitchOff) return;
    SetIsOn(!IsOn);
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    // Loops over a copy because actions run by SetIsOn can destroy a toggle, and OnDestroy erases
    // from toggles_.
    for (const Ref<Toggle>& ref : std::vector(toggles_)) {
        Toggle* t = ref.get();
        if (!t || t == &on) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return !ref || ref.get() == &toggle; });
}

}  // namespace engine
