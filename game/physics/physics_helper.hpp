#pragma once
// Physics sums shared by several subsystems: where a contact happened and the pull of gravity.

#include <array>

#include "engine/math/types.hpp"
#include "engine/physics/collision_2d.hpp"

namespace game {

class AffectedByGravity;
class GravitySource;

class PhysicsHelper {
public:
    PhysicsHelper() = delete;

    // The mean of the contact's enabled points (at most four); the other object's position
    // when none is enabled. Uses one shared buffer: call on the main thread, use at once.
    static engine::Vec3 CalculateContactPoint(const engine::Collision2D& contact);
    // The same over the points where the collider touches anything now; the collider's own
    // object's position when there are none.
    static engine::Vec3 CalculateContactPoint(engine::Collider2D& collider);
    // The pull of one source on one body: toward the source, of magnitude
    // body Mass x source Mass x G / (max(d^2, 4) + 0.01); zero inside the source's MinRange.
    // The MaxRange test is the caller's.
    static engine::Vec3 CalculateGravitationalForce(const AffectedByGravity& affectedObject,
                                                    const GravitySource& gravitySource);

private:
    static constexpr size_t ContactBufferSize = 4;
    static std::array<engine::ContactPoint2D, ContactBufferSize> contactBuffer;
};

}  // namespace game
