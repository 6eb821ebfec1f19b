/*
 * Points the object's up axis against the velocity of the body found at Start.
 */
#include "game/player/align_to_velocity.hpp"

#include "engine/physics/rigidbody_2d.hpp"

namespace game {

ENGINE_COMPONENT(AlignToVelocity);

void AlignToVelocity::Start() {
    rigidBody = GetComponentInParent<engine::Rigidbody2D>();
}

void AlignToVelocity::Update() {
    if (!rigidBody) return;
    engine::Vec2 v = rigidBody->velocity();
    if (v == engine::Vec2(0, 0)) return;
    // Motion of (3, 4) gives an up axis of (-0.6, -0.8, 0).
    transform().SetUp(-engine::Vec3(engine::SafeNormalize(v), 0));
}

}  // namespace game
