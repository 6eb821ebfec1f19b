#pragma once
// The feedback for a contact's strength: Normal and Hard have their own, every other strength
// takes the soft one.

#include "game/physics/collision_strength.hpp"

namespace game {

template <class T>
const T& PickByStrength(CollisionStrength strength, const T& normal, const T& hard, const T& soft) {
    if (strength == CollisionStrength::Normal) return normal;
    if (strength == CollisionStrength::Hard) return hard;
    return soft;
}

}  // namespace game
