#pragma once
// A widget that runs its actions when clicked (pressed and released over it while
// interactable) or submitted while it has the focus.

#include <vector>

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_action.hpp"

namespace engine {

class Button : public Selectable {
public:
    std::vector<UiAction> OnClick;

    void OnPointerClick(const PointerEvent& e) override;
    bool navigable() const override { return Selectable::navigable() && !OnClick.empty(); }
    void OnSubmit() override;

    static void Reflect(TypeBuilder<Button>& t) {
        Selectable::Reflect(t);
        t.Field("OnClick", &Button::OnClick);
    }
};

}  // namespace engine
