#pragma once
// One collider met by a raycast.

#include "engine/math/types.hpp"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{0, 0};    // where the segment enters the collider, in world coordinates
    float distance = 0;  // from the segment's origin
};

}  // namespace engine
