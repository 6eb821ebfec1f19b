/*
 * Overwrites the world rotation with the identity quaternion, w first.
 */
#include "game/player/keep_level.hpp"

namespace game {

ENGINE_COMPONENT(KeepLevel);

void KeepLevel::Update() {
    transform().SetRotation(engine::Quat(1, 0, 0, 0));
}

}  // namespace game
