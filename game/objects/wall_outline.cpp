/*
 * Copies the edge collider's points, at z = 0, to the line renderer on the same object and colours
 * both ends of the line alike.
 */
#include "game/objects/wall_outline.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/course/course_properties.hpp"

namespace game {

ENGINE_COMPONENT(WallOutline);

void WallOutline::Awake() {
    auto* edge = GetComponent<engine::EdgeCollider2D>();
    auto* line = GetComponent<engine::LineRenderer>();
    if (!edge || !line) return;
    std::vector<engine::Vec3> points;
    for (const engine::Vec2& p : edge->points())
        points.emplace_back(p, 0);
    line->SetPositions(std::move(points));
    // Without course properties in the world, the line keeps the colours it already has.
    if (const CourseProperties* course = world().FindObjectOfType<CourseProperties>())
        line->StartColor = line->EndColor = course->WallColor;
}

}  // namespace game
