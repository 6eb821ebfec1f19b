/*
 * Moves a body under the pull of the sources in range and decides when it has come to rest. Start
 * collects the sources; each FixedUpdate then updates the rest clock, applies the pulls and damps
 * the motion. The collision callbacks keep a list of touched colliders per source, which the next
 * physics step reads to choose between sleep, a weakened pull and the full one. Entries in sources
 * are added but never removed, so the index in currentGravitySource stays valid when the vector
 * grows.
 */
#include "game/physics/affected_by_gravity.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/gravity_source.hpp"
#include "game/physics/physics_helper.hpp"

namespace game {

ENGINE_COMPONENT(AffectedByGravity);

GravitySource* AffectedByGravity::CurrentGravitySource() const {
    return currentGravitySource < 0 ? nullptr
                                    : sources[static_cast<size_t>(currentGravitySource)].source.get();
}

void AffectedByGravity::Start() {
    for (GravitySource* source : world().FindObjectsOfType<GravitySource>())
        sources.push_back({source, true, {}});
    body = GetComponent<engine::Rigidbody2D>();
    stationaryTime = Constants::InitialStationaryTime;
}

void AffectedByGravity::FixedUpdate() {
    // Without a rigid body nothing below runs, and the body never counts as at rest.
    if (!body) return;
    // Measured once, before any damping or sleep; both the rest clock and the slow-spin test use
    // this value.
    float speed = glm::length(body->velocity());
    if (speed < Constants::StationaryVelocityThreshold) {
        stationaryTime += time().deltaTime();
    } else {
        // A single step at or above the threshold restarts the wait, so slow phases do not add up.
        stationaryTime = 0;
    }
    // Cleared first so that a body out of every range reports no source.
    currentGravitySource = -1;
    SetStationary(stationaryTime > Constants::StationaryTimeRequirement);
    ApplyGravitationalForces();
    // The spin is compared signed: any clockwise spin is cut to a third while the body is slow.
    float spin = body->angularVelocity();
    // While the speed is below 2, a spin of 1 becomes 0.75, 0.1 becomes 0.033 and -90 becomes
    // -29.7; a spin of 2 or more is left alone.
    if (speed < Constants::SlowVelocity && spin < Constants::SlowAngularVelocity)
        body->SetAngularVelocity(spin * (spin < Constants::SlowSpinThreshold ? Constants::SlowSpinDamping
                                                                             : Constants::SpinDamping));
    // Comes on top of the slow-spin cut: a resting body's spin of 1 goes to 0.75 and then to
    // 0.5625 in one step.
    if (isStationary) {
        body->SetVelocity(body->velocity() * Constants::StationaryDamping);
        body->SetAngularVelocity(body->angularVelocity() * Constants::StationaryDamping);
    }
}

void AffectedByGravity::SetStationary(bool stationary) {
    // Traces the change into rest only, so a body that stays at rest writes one entry, not one per
    // step.
    if (stationary && !isStationary)
        if (engine::Trace* trace = world().trace()) trace->Write({{"stationary", gameObject().name()}});
    isStationary = stationary;
}

void AffectedByGravity::ApplyGravitationalForces() {
    engine::Vec3 position = transform().position();
    for (size_t i = 0; i < sources.size(); ++i) {
        SourceContacts& entry = sources[i];
        GravitySource* source = entry.source.get();
        // Skips sources that were only met by collision and those that no longer exist.
        if (!entry.pulls || !source) continue;
        engine::Vec3 d = source->transform().position() - position;
        float distanceSquared = glm::dot(d, d);
        if (!(distanceSquared <= source->RangeSquared())) continue;  // a NaN distance is out of range
        // Each source in range overwrites the last, so with overlapping ranges the latest one in
        // the list is reported, not the nearest. Their forces still add up.
        currentGravitySource = static_cast<int>(i);
        // Contact is tested before closeness, so a touched source never brakes the body through
        // the branch below.
        if (!entry.touching.empty()) {
            if (glm::length(body->velocity()) < Constants::SleepVelocity) {
                body->Sleep();
                return;  // the remaining sources wait for the next step
            }
            body->AddForce(engine::Vec2(PhysicsHelper::CalculateGravitationalForce(*this, *source)) *
                           Constants::TouchingForceFactor);
        } else if (distanceSquared < Constants::CloseDistanceSquared) {
            body->SetAngularVelocity(body->angularVelocity() * Constants::CloseDamping);
            body->SetVelocity(body->velocity() * Constants::CloseDamping);
        } else {
            body->AddForce(engine::Vec2(PhysicsHelper::CalculateGravitationalForce(*this, *source)));
        }
    }
}

// Finds the touch list for the source on the collided object, or null if it has none. An unknown
// source gets an entry that does not pull. The pointer leads into sources, so it must be used
// before another entry is added.
std::vector<engine::Ref<engine::Collider2D>>* AffectedByGravity::TouchingFor(
    const engine::Collision2D& collision) {
    auto* source = collision.gameObject().GetComponent<GravitySource>();
    if (!source) return nullptr;
    auto it = std::find_if(sources.begin(), sources.end(),
                           [&](const SourceContacts& entry) { return entry.source == source; });
    if (it != sources.end()) return &it->touching;
    return &sources.emplace_back(SourceContacts{source, false, {}}).touching;
}

void AffectedByGravity::OnCollisionEnter(const engine::Collision2D& collision) {
    PhysicsObject::OnCollisionEnter(collision);
    // A collider is listed once, however often its contact is reported.
    if (auto* touching = TouchingFor(collision);
        touching && std::find(touching->begin(), touching->end(), collision.collider) == touching->end())
        touching->push_back(collision.collider);
}

void AffectedByGravity::OnCollisionExit(const engine::Collision2D& collision) {
    // Colliders destroyed meanwhile touch nothing either.
    if (auto* touching = TouchingFor(collision))
        touching->erase(std::remove_if(touching->begin(), touching->end(),
                                       [&](const auto& c) { return !c || c == collision.collider; }),
                        touching->end());
}

}  // namespace game
