#pragma once
// A 2D rigid body for the object and the colliders on it and its children (those without a
// body of their own nearer to them). Its placement follows the object's Transform both ways:
// moving the transform moves the body at the next physics step (velocity kept), and each
// step writes the moving body's placement back to the transform.
//
// Units: positions in world units, angles in degrees and angular velocities in degrees per
// second (positive counter-clockwise), as everywhere in the game. The mass is authored and
// kept whatever the colliders are; their shapes only give the centre of mass and inertia.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/enums/named_enum.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;

// Dynamic bodies are moved by forces and contacts; kinematic ones only by their velocity;
// static ones not at all.
ENGINE_ENUM(BodyType2D, Dynamic, Kinematic, Static);

class Rigidbody2D : public Component {
public:
    Vec2 position() const;
    float rotation() const;
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float mass() const { return Mass; }
    void SetMass(float mass);

    // A continuous force, applied over the next physics step.
    void AddForce(Vec2 force);
    // An instant change of momentum.
    void AddImpulse(Vec2 impulse);
    // A continuous torque over the next physics step, in the degree units of the angular
    // velocity: it changes the angular velocity by torque / inertia degrees per second each
    // second.
    void AddTorque(float torque);

    // A sleeping body is not simulated until a contact, a force or a new velocity wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    BodyType2D bodyType() const { return BodyType; }
    void SetBodyType(BodyType2D type);
    bool isKinematic() const { return BodyType == BodyType2D::Kinematic; }
    // Kinematic, or back to dynamic.
    void SetKinematic(bool kinematic);

    // A body taken out of the simulation neither moves nor touches anything; its contacts end.
    bool simulated() const { return Simulated; }
    void SetSimulated(bool simulated);

    // Awake makes the Box2D body (out of the simulation) and moves onto it the colliders that
    // were there before; enabling puts it into the simulation, disabling takes it out (its
    // contacts end at once), destroying removes it. None of them may run inside a contact
    // callback of Box2D (none does: contacts are delivered after the step).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t) {
        t.Field("BodyType", &Rigidbody2D::BodyType)
            .Field("Mass", &Rigidbody2D::Mass, Limits::Positive())
            .Field("LinearDamping", &Rigidbody2D::LinearDamping, Limits::NonNegative())
            .Field("AngularDamping", &Rigidbody2D::AngularDamping, Limits::NonNegative())
            .Field("Simulated", &Rigidbody2D::Simulated)
            .Field("Continuous", &Rigidbody2D::Continuous);
    }

    // --- For the physics components ---
    // The Box2D body, made when the component wakes (null before).
    b2Body* box2dBody() const { return body_; }
    // Sets the Box2D mass data after the colliders changed: the authored mass, the inertia
    // of the shapes scaled to it.
    void ApplyMass();
    // Step bookkeeping of PhysicsWorld: before a step, a moved transform moves the body; after
    // it, a moving body writes its placement, then notes the transform's stamp.
    void FollowTransform();
    void WritePlacement();
    void NotePlacement();

private:
    void UpdateSimulated();

    // Authored (see Reflect); each changes only through its setter above, where it has one.
    BodyType2D BodyType = BodyType2D::Dynamic;
    float Mass = 1;
    float LinearDamping = 0;
    float AngularDamping = 0.05f;
    bool Simulated = true;
    bool Continuous = false;  // swept collision against other moving bodies too

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint64_t placementStamp_ = 0;
};

}  // namespace engine
