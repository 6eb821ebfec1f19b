#pragma once
// Turns its object (a tail, a flame) so that its up axis points against its body's motion.
// A body that stands still leaves it as it was. Every frame.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class AlignToVelocity : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AlignToVelocity>&) {}

private:
    engine::Ref<engine::Rigidbody2D> rigidBody;
};

}  // namespace game
