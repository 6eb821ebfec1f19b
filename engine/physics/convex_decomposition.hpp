#pragma once
// Splits a simple polygon into convex pieces that Box2D can take (at most
// b2_maxPolygonVertices points each): ear clipping into triangles, then merging neighbouring
// pieces while the union stays convex and small enough.

#include <span>
#include <string>
#include <vector>

#include "engine/math/types.hpp"

namespace engine {

struct ConvexDecomposition {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise
    std::string problem;                    // why the polygon cannot be split; empty when it can
};

ConvexDecomposition DecomposeIntoConvex(std::span<const Vec2> polygon);

}  // namespace engine
