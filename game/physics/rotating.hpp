#pragma once
// Spins its object's body at a fixed rate, set anew every frame.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Rotating : public engine::Component {
public:
    // Degrees per second, positive counter-clockwise.
    float AngularVelocity = 0;

    // Finds the object's body.
    void Start() override;
    // Every frame: sets the body's angular velocity.
    void Update() override;

    static void Reflect(engine::TypeBuilder<Rotating>& t) {
        t.Field("AngularVelocity", &Rotating::AngularVelocity);
    }

private:
    engine::Rigidbody2D* movingBody = nullptr;
};

}  // namespace game
