#pragma once
// A physics object with no other physics role: it grades its hits and raises OnCollision for
// its effect and sound components. It has no body, so it never raises OnTriggerCollision.

#include "game/physics/physics_object.hpp"

namespace game {

class StaticObject : public PhysicsObject {
public:
    static void Reflect(engine::TypeBuilder<StaticObject>& t) { PhysicsObject::Reflect(t); }
};

}  // namespace game
