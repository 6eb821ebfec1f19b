/*
 * Averages contact points and computes the pull of a gravity source. Both CalculateContactPoint
 * overloads fill a four-element array and pass only the filled part to MeanOfEnabled; they differ
 * in the array, shared for a collision and local for a collider, and in whose position is the
 * fallback.
 */
#include "game/physics/physics_helper.hpp"

#include <algorithm>
#include <span>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/gravity_source.hpp"

namespace game {

std::array<engine::ContactPoint2D, PhysicsHelper::ContactBufferSize> PhysicsHelper::contactBuffer{};

namespace {
// Disabled points count in neither the sum nor the divisor: enabled points (0, 0) and (2, 4) give
// (1, 2, 0) whatever a disabled third one holds. The fallback also avoids dividing by zero.
engine::Vec3 MeanOfEnabled(std::span<const engine::ContactPoint2D> points, const engine::Vec3& fallback) {
    engine::Vec2 sum(0);
    int enabled = 0;
    for (const engine::ContactPoint2D& p : points)
        if (p.enabled) {
            sum += p.point;
            ++enabled;
        }
    return enabled > 0 ? engine::Vec3(sum / static_cast<float>(enabled), 0) : fallback;
}
}  // namespace

engine::Vec3 PhysicsHelper::CalculateContactPoint(const engine::Collision2D& contact) {
    int count = contact.GetContacts(contactBuffer);
    return MeanOfEnabled(std::span(contactBuffer).first(static_cast<size_t>(count)),
                         contact.gameObject().transform().position());
}

engine::Vec3 PhysicsHelper::CalculateContactPoint(engine::Collider2D& collider) {
    std::array<engine::ContactPoint2D, ContactBufferSize> points;
    int count = collider.GetContacts(points);
    return MeanOfEnabled(std::span(points).first(static_cast<size_t>(count)),
                         collider.transform().position());
}

engine::Vec3 PhysicsHelper::CalculateGravitationalForce(const AffectedByGravity& affectedObject,
                                                        const GravitySource& gravitySource) {
    using Constants = AffectedByGravity::Constants;
    engine::Vec3 d = gravitySource.transform().position() - affectedObject.transform().position();
    float distanceSquared = glm::dot(d, d);
    // Written as a negated >= because a NaN distance fails every comparison; a plain < would let
    // it through to the force.
    if (!(distanceSquared >= gravitySource.MinRangeSquared())) return engine::Vec3(0);  // also for NaN
    // The clamp limits the pull at close range: at distance 1 the divisor is 4.01, the same as at
    // distance 2, while at distance 10 it is 100.01.
    float magnitude =
        affectedObject.Mass * gravitySource.Mass * Constants::GravitationalConstant /
        (std::max(distanceSquared, Constants::MinimumDistanceSquared) + Constants::DistanceSquaredOffset);
    return engine::SafeNormalize(d) * magnitude;
}

}  // namespace game
