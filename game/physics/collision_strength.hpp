#pragma once
// How hard an impact was, graded by PhysicsObject from its speed.

#include "engine/reflect/enum_traits.hpp"

namespace game {

enum class CollisionStrength { None = 0, Soft = 1, Normal = 2, Hard = 3 };

}  // namespace game

ENGINE_ENUM(game::CollisionStrength, {"None", game::CollisionStrength::None},
            {"Soft", game::CollisionStrength::Soft}, {"Normal", game::CollisionStrength::Normal},
            {"Hard", game::CollisionStrength::Hard});
