#pragma once
// A free body (the comet, the AI opponent, balls, satellites) pulled by every gravity source
// in range. Each physics step it also damps the body so that it settles instead of rolling for
// ever, puts it to sleep on a planet it touches, tells whether it is at rest (the moment that
// ends a turn) and which source holds it. A body coming to rest writes
// {"stationary": "<object name>"} to the trace.

#include <vector>

#include "engine/object/ref.hpp"
#include "game/core/global_constants.hpp"
#include "game/physics/physics_object.hpp"

namespace game {

class GravitySource;

class AffectedByGravity : public PhysicsObject {
public:
    // Speeds in world units per second, spins in degrees per second, times in seconds;
    // shares and damping factors have no unit.
    struct Constants {
        // The pull is Mass x source Mass x GravitationalConstant / distance squared (world units
        // cubed per second squared per unit of mass).
        static constexpr float GravitationalConstant = GlobalConstants::Physics::GravitationalConstant;
        // At rest: slower than this for longer than the requirement.
        static constexpr float StationaryVelocityThreshold = 0.25f;
        static constexpr float StationaryTimeRequirement = 0.75f;
        // Nearer than this (world units squared) the pull stops growing.
        static constexpr float MinimumDistanceSquared = 4;
        // Added to the squared distance in the pull's denominator (world units squared).
        static constexpr float DistanceSquaredOffset = 0.01f;
        // A starting body counts as having rested this long, so it is at rest after one step.
        static constexpr float InitialStationaryTime = 2;
        // Touching a source: asleep below this speed, otherwise pulled by this share.
        static constexpr float SleepVelocity = 0.2f;
        static constexpr float TouchingForceFactor = 0.3f;
        // Within this squared distance (world units squared) of a source it does not touch:
        // braked to this share of its velocity and spin each step, not pulled.
        static constexpr float CloseDistanceSquared = 0.5f;
        static constexpr float CloseDamping = 0.8f;
        // A body slower than SlowVelocity whose spin is below SlowAngularVelocity has its spin
        // cut each step: to SlowSpinDamping of it below SlowSpinThreshold, else to SpinDamping.
        static constexpr float SlowVelocity = 2;
        static constexpr float SlowAngularVelocity = 2;
        static constexpr float SlowSpinThreshold = 0.25f;
        static constexpr float SlowSpinDamping = 0.33f;
        static constexpr float SpinDamping = 0.75f;
        // A body at rest keeps this share of its velocity and spin each step.
        static constexpr float StationaryDamping = 0.75f;
    };

    // Used in the pull (mass units), independent of the rigid body's own mass.
    float Mass = 1;

    bool IsStationary() const { return isStationary; }
    // The source that held the body in the latest physics step; null if none was in range.
    GravitySource* CurrentGravitySource() const;

    // Finds every gravity source in the scene, once.
    void Start() override;
    // Every physics step, before the simulation: the rest rule, the pulls, the damping.
    void FixedUpdate() override;
    // After the physics step: grades the contact, then notes a touched gravity source; the
    // exit forgets it.
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void OnCollisionExit(const engine::Collision2D& collision) override;

    static void Reflect(engine::TypeBuilder<AffectedByGravity>& t) {
        PhysicsObject::Reflect(t);
        t.Field("Mass", &AffectedByGravity::Mass,
                engine::Limits::AboveUpTo(0, GlobalConstants::Physics::MaxMass));
    }

private:
    // A gravity source and the colliders of its object the body touches now. The sources
    // found at start pull, in the order found; sources touched later are only tracked.
    struct SourceContacts {
        engine::Ref<GravitySource> source;
        bool pulls;
        std::vector<engine::Ref<engine::Collider2D>> touching;
    };
    void ApplyGravitationalForces();
    std::vector<engine::Ref<engine::Collider2D>>* TouchingFor(const engine::Collision2D& collision);
    void SetStationary(bool stationary);

    std::vector<SourceContacts> sources;
    float stationaryTime = 0;
    bool isStationary = false;
    int currentGravitySource = -1;  // index in sources
};

}  // namespace game
