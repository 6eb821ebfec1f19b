/*
 * Looks the body up once in Start; each physics step then turns its velocity, or the override,
 * into a lean along that direction.
 */
#include "game/player/look_at_velocity.hpp"

#include <algorithm>

#include "engine/physics/rigidbody_2d.hpp"
#include "game/player/lean_towards.hpp"

namespace game {

ENGINE_COMPONENT(LookAtVelocity);

void LookAtVelocity::Reflect(engine::TypeBuilder<LookAtVelocity>& t) {
    t.Field("Radius", &LookAtVelocity::Radius, engine::Limits::NonNegative())
        .Field("MinVelocity", &LookAtVelocity::MinVelocity, engine::Limits::NonNegative())
        .Field("UseOverride", &LookAtVelocity::UseOverride)
        .Field("VelocityOverride", &LookAtVelocity::VelocityOverride);
}

void LookAtVelocity::Start() {
    body = GetComponentInParent<engine::Rigidbody2D>();
}

void LookAtVelocity::FixedUpdate() {
    if (!UseOverride && !body) return;
    engine::Vec2 v = UseOverride ? VelocityOverride : body->velocity();
    float speed = glm::length(v);
    if (speed < MinVelocity) return;
    // The lean grows evenly with speed and stops at Radius: at 2.5 the share is 2.5 / 5 = 0.5, at
    // 8 it is 1.
    LeanTowards(transform(), engine::Vec3(v, 0), std::min(1.0f, speed / Constants::FullLeanSpeed) * Radius);
}

}  // namespace game
