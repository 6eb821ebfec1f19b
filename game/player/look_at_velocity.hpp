#pragma once
// Leans a child object (a face, eyes) along its body's motion, further the faster the body
// goes; below MinVelocity it stays where it is. Every physics step.

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class LookAtVelocity : public engine::Component {
public:
    struct Constants {
        // At this speed or more the object leans out the full Radius (world units per second).
        static constexpr float FullLeanSpeed = 5;
    };

    // How far the object may move from its parent's centre (world units).
    float Radius = 0.05f;
    // Slower than this (world units per second) the object is left where it is.
    float MinVelocity = 0;
    // Lean along VelocityOverride instead of the body's velocity.
    bool UseOverride = false;
    engine::Vec2 VelocityOverride{0, 0};

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<LookAtVelocity>& t);

private:
    engine::Ref<engine::Rigidbody2D> body;
};

}  // namespace game
