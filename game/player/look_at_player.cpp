/*
 * Moves the object towards the player's offset from the parent, held within Radius.
 */
#include "game/player/look_at_player.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace game {

ENGINE_COMPONENT(LookAtPlayer);

void LookAtPlayer::Reflect(engine::TypeBuilder<LookAtPlayer>& t) {
    t.Field("Radius", &LookAtPlayer::Radius, engine::Limits::NonNegative())
        .Field("IgnoreTime", &LookAtPlayer::IgnoreTime);
}

void LookAtPlayer::Start() {
    engine::GameObject* comet = world().FindWithTag("Player");
    player = comet ? &comet->transform() : nullptr;
    radiusSquared = Radius * Radius;
}

void LookAtPlayer::Update() {
    engine::Transform* parent = transform().parent();
    if (!player || !parent) return;
    engine::Vec3 d = player->position() - parent->position();
    d.z = 0;
    float k = 1;
    if (!IgnoreTime) {
        // Capped at 1 so that a long frame lands on the target instead of overshooting it.
        k = std::min(Constants::FollowRate * time().deltaTime(), 1.0f);
        // Within Radius the target is the offset itself, beyond it the circle's edge: Radius 2 and
        // offset (3, 4) give (1.2, 1.6). With IgnoreTime the object jumps to the edge at either
        // distance.
        if (glm::dot(d, d) <= radiusSquared) {
            transform().SetLocalPosition(engine::Lerp(transform().localPosition(), d, k));
            return;
        }
    }
    transform().SetLocalPosition(
        engine::Lerp(transform().localPosition(), engine::SafeNormalize(d) * Radius, k));
}

}  // namespace game
