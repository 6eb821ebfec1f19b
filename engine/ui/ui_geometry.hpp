#pragma once
// Rectangles in an element's local space and their corners on screen.

#include <array>

#include "engine/core/transform.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
};

// Distances in from each edge of a rectangle (padding, the fixed borders of a sliced image).
struct Edges {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool any() const { return Left > 0 || Right > 0 || Top > 0 || Bottom > 0; }
    bool operator==(const Edges&) const = default;
    static void Reflect(RecordBuilder<Edges>& r) {
        r.Field("Left", &Edges::Left)
            .Field("Right", &Edges::Right)
            .Field("Top", &Edges::Top)
            .Field("Bottom", &Edges::Bottom);
    }
};

// Corners in the order bottom left, bottom right, top right, top left.
using Quad = std::array<Vec2, 4>;

// The rectangle of the transform's local space placed in world space (for user-interface
// elements: screen pixels, origin at the bottom left).
Quad WorldQuad(const Transform& transform, const Rect& local);

// Whether the point lies inside the quad; a quad without area contains nothing.
bool QuadContains(const Quad& quad, Vec2 point);

}  // namespace engine
