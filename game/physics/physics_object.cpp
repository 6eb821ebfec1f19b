/*
 * Grades impacts by speed and publishes them. A contact is graded by the relative velocity of the
 * two sides, a trigger entry by the speed of this object's own body alone.
 */
#include "game/physics/physics_object.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace game {

// Each bound belongs to the stronger grade: 0.5 is Soft, 16 is Normal and 30 is Hard.
CollisionStrength PhysicsObject::GradeContact(float relativeSpeed) {
    if (relativeSpeed < Constants::HitVelocitySoft) return CollisionStrength::None;
    if (relativeSpeed < Constants::HitVelocityNormal) return CollisionStrength::Soft;
    if (relativeSpeed < Constants::HitVelocityHard) return CollisionStrength::Normal;
    return CollisionStrength::Hard;
}

CollisionStrength PhysicsObject::GradeTriggerEntry(float bodySpeed) {
    if (bodySpeed <= Constants::HitVelocitySoft) return CollisionStrength::None;
    return GradeContact(bodySpeed);
}

void PhysicsObject::OnCollisionEnter(const engine::Collision2D& collision) {
    OnCollision.Broadcast(collision, GradeContact(glm::length(collision.relativeVelocity)));
}

void PhysicsObject::OnTriggerEnter(engine::Collider2D& other) {
    // Without a body there is no speed to grade, so nothing is published.
    if (!body || other.usedByEffector()) return;
    OnTriggerCollision.Broadcast(other, GradeTriggerEntry(glm::length(body->velocity())));
}

}  // namespace game
