#pragma once
// How hard an impact was, graded by PhysicsObject from its speed.

#include "engine/enums/named_enum.hpp"

namespace game {

ENGINE_ENUM(CollisionStrength, None, Soft, Normal, Hard);

}  // namespace game
