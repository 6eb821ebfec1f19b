#pragma once
// Small geometry shared by several subsystems.

#include <span>

#include "engine/math/types.hpp"

namespace game {

class GeometryHelper {
public:
    GeometryHelper() = delete;

    // The even-odd crossing test; false for an empty polygon.
    static bool IsPointInPolygon(engine::Vec2 point, std::span<const engine::Vec2> polygon);
    // The direction from a to b in the play plane, in radians in (-pi, pi].
    static float AngleInRadians(const engine::Vec3& a, const engine::Vec3& b);
};

}  // namespace game
