/*
 * Lays a trail by reusing a fixed ring of dots. Start takes them all from the pool, hidden; Update
 * then moves the one at head to the object each time it has gone far enough, and steps head on.
 */
#include "game/effects/dotted_trail.hpp"

#include "engine/core/world.hpp"
#include "game/effects/pool_extension_methods.hpp"

namespace game {

ENGINE_COMPONENT(DottedTrail);

void DottedTrail::Reflect(engine::TypeBuilder<DottedTrail>& t) {
    t.Field("MinDotDistance", &DottedTrail::MinDotDistance, engine::Limits::NonNegative())
        .Field("MaxDotCount", &DottedTrail::MaxDotCount, engine::Limits::Between(1, Constants::MaxDots))
        .Field("DotPrefab", &DottedTrail::DotPrefab);
}

void DottedTrail::Start() {
    if (DotPrefab) {
        for (int i = 0; i < MaxDotCount; ++i) {
            engine::GameObject& dot =
                PoolExtensionMethods::PoolInstantiate(world(), DotPrefab, nullptr, true);
            dot.SetActive(false);
            dots.emplace_back(&dot);
        }
    }
    previousPosition = transform().position();
    head = 0;
    minDotDistanceSquared = MinDotDistance * MinDotDistance;
}

void DottedTrail::Update() {
    engine::Vec3 position = transform().position();
    engine::Vec3 moved = position - previousPosition;
    // Distances are compared squared, which saves a root. At most one dot is laid per frame,
    // however far the object moved. The empty check also protects the modulo below.
    if (glm::dot(moved, moved) < minDotDistanceSquared || dots.empty()) return;
    previousPosition = position;
    if (engine::GameObject* dot = dots[head].get()) {
        dot->transform().SetPosition(position);
        dot->SetActive(true);
    }
    // With 10 dots head runs 0 to 9 and back to 0, the oldest dot. It advances even when the
    // slot's dot no longer exists, leaving a gap in the trail.
    head = (head + 1) % dots.size();
}

}  // namespace game
