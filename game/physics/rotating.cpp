/*
 * Finds the body once and rewrites its angular velocity every frame, so spin changed by a
 * collision is restored; without a body it does nothing.
 */
#include "game/physics/rotating.hpp"

#include "engine/physics/rigidbody_2d.hpp"

namespace game {

ENGINE_COMPONENT(Rotating);

void Rotating::Start() {
    movingBody = GetComponent<engine::Rigidbody2D>();
}

void Rotating::Update() {
    if (movingBody) movingBody->SetAngularVelocity(AngularVelocity);
}

}  // namespace game
