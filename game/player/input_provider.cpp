/*
 * Answers the slingshot's input questions straight from engine::Input. The class keeps no state,
 * so an answer holds only for the frame in which it is asked.
 */
#include "game/player/input_provider.hpp"

#include "engine/input/input.hpp"

namespace game {

bool MouseAndTouch::LaunchButtonPressed(const engine::Input& input) const {
    return input.GetButtonDown("Tap");
}
bool MouseAndTouch::LaunchButtonWasReleased(const engine::Input& input) const {
    return input.GetButtonUp("Tap");
}
engine::Vec2 MouseAndTouch::AimPosition(const engine::Input& input) const {
    return input.pointerPosition();
}

}  // namespace game
