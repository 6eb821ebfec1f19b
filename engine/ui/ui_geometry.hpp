#pragma once
// Rectangles in an element's local space and their corners on screen.

#include <array>

#include "engine/core/transform.hpp"
#include "engine/math/types.hpp"

namespace engine {

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
};

// Corners in the order bottom left, bottom right, top right, top left.
using Quad = std::array<Vec2, 4>;

// The rectangle of the transform's local space placed in world space (for user-interface
// elements: screen pixels, origin at the bottom left).
Quad WorldQuad(const Transform& transform, const Rect& local);

// Whether the point lies inside the quad; a quad without area contains nothing.
bool QuadContains(const Quad& quad, Vec2 point);

}  // namespace engine
