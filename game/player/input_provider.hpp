#pragma once
// Where the slingshot reads its input: other sources (a gamepad, a replay) can be added
// beside the mouse-and-touch one.

#include "engine/math/types.hpp"

namespace engine {
class Input;
}

namespace game {

class InputProvider {
public:
    virtual ~InputProvider() = default;
    // The launch button went down this frame.
    virtual bool LaunchButtonPressed(const engine::Input& input) const = 0;
    // The launch button went up this frame.
    virtual bool LaunchButtonWasReleased(const engine::Input& input) const = 0;
    // Where the player points, in screen pixels; (0, 0) means no position.
    virtual engine::Vec2 AimPosition(const engine::Input& input) const = 0;
};

// The "Tap" button (primary mouse button or first touch) and the pointer.
class MouseAndTouch : public InputProvider {
public:
    bool LaunchButtonPressed(const engine::Input& input) const override;
    bool LaunchButtonWasReleased(const engine::Input& input) const override;
    engine::Vec2 AimPosition(const engine::Input& input) const override;
};

}  // namespace game
