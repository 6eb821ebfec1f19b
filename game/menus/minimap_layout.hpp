#pragma once
// The geometry of a minimap: the map area spanned by the walls and how it fits a view.

#include <vector>

#include "engine/math/types.hpp"
#include "engine/ui/ui_geometry.hpp"
#include "game/menus/minimap_file.hpp"

namespace game {

// The bounding box of every vertex of the walls (electric walls and objects do not count).
engine::Rect GetMapArea(const std::vector<MinimapWall>& walls);
// ((x - cx) / S, (y - cy) / S, 0) with (cx, cy) the area's centre and S its larger side.
engine::Vec3 NormalizePoint(const engine::Vec3& point, const engine::Rect& area);
std::vector<engine::Vec3> NormalizePoints(const std::vector<engine::Vec3>& points, const engine::Rect& area);

// map(p) = Origin + p x Scale puts the area's centre at the view's centre, as large as fits.
struct MinimapMapping {
    float Scale = 1;
    engine::Vec3 Origin{0, 0, 0};
};
MinimapMapping FitMapArea(const engine::Rect& area, const engine::Vec2& view);

// The size a view's parent takes to have the area's aspect ratio: a wider area keeps the
// view's width and sets the height, a higher (or square) one keeps the height.
engine::Vec2 AutoResizedSize(const engine::Rect& area, const engine::Vec2& view);

}  // namespace game
