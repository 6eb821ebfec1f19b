#pragma once
// A planet or other attractor: pulls every AffectedByGravity body between MinRange and
// MaxRange of its centre (the range tests are the body's; the pull is
// PhysicsHelper::CalculateGravitationalForce).

#include "game/core/global_constants.hpp"
#include "game/physics/physics_object.hpp"

namespace game {

class GravitySource : public PhysicsObject {
public:
    // Used in the pull (mass units, like AffectedByGravity::Mass); the ranges in world units.
    float Mass = 1;
    float MaxRange = 10;
    float MinRange = 0;

    // Computed when first started.
    float RangeSquared() const { return rangeSquared; }
    float MinRangeSquared() const { return minRangeSquared; }

    // Squares the ranges, once.
    void Start() override;

    static void Reflect(engine::TypeBuilder<GravitySource>& t) {
        PhysicsObject::Reflect(t);
        t.Field("Mass", &GravitySource::Mass, engine::Limits::AboveUpTo(0, GlobalConstants::Physics::MaxMass))
            .Field("MaxRange", &GravitySource::MaxRange, engine::Limits::NonNegative())
            .Field("MinRange", &GravitySource::MinRange, engine::Limits::NonNegative());
    }

private:
    float rangeSquared = 0;
    float minRangeSquared = 0;
};

}  // namespace game
