#pragma once
// The course's modal dialogs as the course core sees them; the HUD implements them. Each
// dialog panel tells whether it is open, and the in-game menu also opens the pause dialog,
// which the course's state manager asks for when "Menu" is released during play.

#include "engine/core/component.hpp"

namespace game {

class ModalDialog : public engine::Component {
public:
    virtual bool IsOpen() const = 0;
};

class PauseDialogHost : public ModalDialog {
public:
    virtual void ShowMenu() = 0;
};

}  // namespace game
