/*
 * Gives the circle collider a radius only while the body moves fast, and shrinks it to zero
 * otherwise.
 */
#include "game/physics/high_velocity_collider.hpp"

#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace game {

ENGINE_COMPONENT(HighVelocityCollider);

void HighVelocityCollider::Start() {
    circle = GetComponent<engine::CircleCollider2D>();
    body = GetComponentInParent<engine::Rigidbody2D>();
    // Remembered before Update changes the radius, so the factor applies to the original size and
    // does not compound.
    if (circle) initialRadius = circle->radius();
}

void HighVelocityCollider::Update() {
    if (!circle || !body) return;
    engine::Vec2 v = body->velocity();
    bool fast = glm::dot(v, v) > Constants::SquaredVelocityThreshold;
    circle->SetRadius(fast ? Constants::RadiusFactor * initialRadius : 0.0f);
}

}  // namespace game
