#pragma once
// An on/off widget: a click (or "Submit" while it has the focus) flips it, its checkmark graphic is shown
// while it is on, and every change runs the actions with the new state. In a group, turning one on turns the
// others off, and (unless the group allows switching off) clicking the one that is on keeps it on.

#include <vector>

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_action.hpp"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Graphic> Checkmark;
    Ref<ToggleGroup> Group;
    std::vector<UiAction> OnValueChanged;

    bool isOn() const { return IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;

    static void Reflect(TypeBuilder<Toggle>& t) {
        Selectable::Reflect(t);
        t.Field("IsOn", &Toggle::IsOn)
            .Field("Checkmark", &Toggle::Checkmark)
            .Field("Group", &Toggle::Group)
            .Field("OnValueChanged", &Toggle::OnValueChanged)
            .Operation("SetIsOn", &Toggle::SetIsOn);
    }

private:
    void Set(bool on, bool notify);
    void Flip();
    // Authored (see Reflect); changed through SetIsOn.
    bool IsOn = false;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    // Turns every other toggle of the group off.
    void TurnOthersOff(const Toggle& on, bool notify);
    void Add(Toggle& toggle) { toggles_.emplace_back(&toggle); }
    void Remove(const Toggle& toggle);

    static void Reflect(TypeBuilder<ToggleGroup>& t) {
        t.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
    }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
