#pragma once
// Base of everything solid that others react to when it is hit (the comet, the AI opponent,
// planets, balls, astronauts). It grades each impact once and publishes it on its own events,
// to which the faces, effects, sounds, fragile parts and hazards of the object subscribe.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/reflect/registry.hpp"
#include "game/physics/collision_strength.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PhysicsObject : public engine::Component {
public:
    using CollisionStrength = game::CollisionStrength;
    struct Constants {
        // Impact speeds in world units per second.
        static constexpr float HitVelocitySoft = 0.5f;
        static constexpr float HitVelocityNormal = 16;
        static constexpr float HitVelocityHard = 30;
    };
    using CollisionEvent = engine::Event<const engine::Collision2D&, CollisionStrength>;
    using TriggerCollisionEvent = engine::Event<engine::Collider2D&, CollisionStrength>;

    // Every contact that begins, with its strength (None included: subscribers decide).
    CollisionEvent OnCollision;
    // Every entry of the object's body into a trigger area that no effector uses.
    TriggerCollisionEvent OnTriggerCollision;

    // A gas body: faces ignore its hits and contacts with it make no sound.
    bool IsGas = false;

    // The object's own body, set by AffectedByGravity when it starts; null for the others.
    engine::Rigidbody2D* Body() const { return body; }

    // A contact's strength from the relative speed of the impact.
    static CollisionStrength GradeContact(float relativeSpeed);
    // A trigger entry's strength from the speed of the entering body; at exactly
    // HitVelocitySoft it is None, where a contact would be Soft.
    static CollisionStrength GradeTriggerEntry(float bodySpeed);

    // After the physics step, for each contact that begins on the object: grades and publishes
    // it. Overrides call this first.
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void OnTriggerEnter(engine::Collider2D& other) override;

    template <class T>
    static void Reflect(engine::TypeBuilder<T>& t) {
        t.Field("IsGas", &PhysicsObject::IsGas);
    }

protected:
    PhysicsObject() = default;

    engine::Rigidbody2D* body = nullptr;
};

}  // namespace game
