/*
 * Eases a child towards a point around its parent, without using frame time.
 */
#include "game/player/lean_towards.hpp"

namespace game {

void LeanTowards(engine::Transform& object, engine::Vec3 direction, float distance) {
    engine::Transform* parent = object.parent();
    if (!parent) return;
    engine::Vec3 target =
        parent->position() + engine::SafeNormalize(engine::Vec3(direction.x, direction.y, 0)) * distance;
    // A gap of 1 unit shrinks to 0.25 after one step and 0.0625 after two.
    object.SetPosition(engine::Lerp(object.position(), target, LeanFollowShare));
}

}  // namespace game
