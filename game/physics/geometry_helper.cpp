/*
 * Answers two plane geometry questions without keeping any state.
 */
#include "game/physics/geometry_helper.hpp"

#include <cmath>

namespace game {

bool GeometryHelper::IsPointInPolygon(engine::Vec2 point, std::span<const engine::Vec2> polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const engine::Vec2& a = polygon[i];
        const engine::Vec2& b = polygon[j];
        // Counts edges crossed to the right of the point. The first test is half-open, so a shared
        // vertex is not counted twice, and it rules out level edges, so the division never meets
        // zero. In the square (0,0) to (2,2), point (1,1) crosses only the right edge.
        if ((point.y < a.y) != (point.y < b.y) && point.x - a.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

float GeometryHelper::AngleInRadians(const engine::Vec3& a, const engine::Vec3& b) {
    return std::atan2(b.y - a.y, b.x - a.x);
}

}  // namespace game
