#pragma once
// A circle collider on a child object that exists only at high speed: every frame its radius
// is 0.75 of the authored one while the parent body moves faster than sqrt(50) units per
// second, and 0 (no extent) otherwise.

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class HighVelocityCollider : public engine::Component {
public:
    struct Constants {
        // World units squared per second squared.
        static constexpr float SquaredVelocityThreshold = 50;
        // Share of the authored radius (no unit).
        static constexpr float RadiusFactor = 0.75f;
    };

    // Finds the circle and the body and reads the authored radius.
    void Start() override;
    // Every frame: sizes the circle by the body's speed.
    void Update() override;

private:
    engine::CircleCollider2D* circle = nullptr;
    engine::Ref<engine::Rigidbody2D> body;  // the parent's
    float initialRadius = 0;
};

}  // namespace game
