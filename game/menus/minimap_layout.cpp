/*
 * Works out how a map fits a view, starting from the box around the walls' vertices. GetMapArea()
 * supplies that box; the other functions divide by its sides, so they need an area of positive
 * size.
 */
#include "game/menus/minimap_layout.hpp"

#include <algorithm>

namespace game {

engine::Rect GetMapArea(const std::vector<MinimapWall>& walls) {
    bool any = false;
    engine::Vec2 low(0), high(0);
    for (const MinimapWall& wall : walls)
        for (const engine::Vec3& v : wall.Vertices) {
            // The first vertex sets both corners; comparing it with the initial zeros would pull
            // the origin into the box. Without vertices the area has size zero.
            low = any ? glm::min(low, engine::Vec2(v)) : engine::Vec2(v);
            high = any ? glm::max(high, engine::Vec2(v)) : engine::Vec2(v);
            any = true;
        }
    return {low, high - low};
}

engine::Vec3 NormalizePoint(const engine::Vec3& point, const engine::Rect& area) {
    // One divisor for both axes keeps the proportions. In a 20 by 10 area cornered at (0, 0), the
    // point (20, 10) becomes (0.5, 0.25).
    const float side = std::max(area.size.x, area.size.y);
    const engine::Vec2 p = (engine::Vec2(point) - area.center()) / side;
    return {p, 0};
}

std::vector<engine::Vec3> NormalizePoints(const std::vector<engine::Vec3>& points, const engine::Rect& area) {
    std::vector<engine::Vec3> out;
    out.reserve(points.size());
    for (const engine::Vec3& p : points)
        out.push_back(NormalizePoint(p, area));
    return out;
}

MinimapMapping FitMapArea(const engine::Rect& area, const engine::Vec2& view) {
    // The smaller ratio lets the whole area fit: 20 by 10 in a 100 by 100 view gives 5, not 10.
    const float scale = std::min(view.x / area.size.x, view.y / area.size.y);
    return {scale, engine::Vec3(-area.center() * scale, 0)};
}

engine::Vec2 AutoResizedSize(const engine::Rect& area, const engine::Vec2& view) {
    // The area's longer side takes the view's length: in a 100 by 80 view, 20 by 10 gives 100 by
    // 50 and 10 by 20 gives 40 by 80.
    if (area.size.x > area.size.y) return {view.x, view.x * area.size.y / area.size.x};
    return {view.y * area.size.x / area.size.y, view.y};
}

}  // namespace game
