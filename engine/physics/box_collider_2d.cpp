/*
 * Gives the box as four corners, counter-clockwise around the object's origin; ColliderShapes
 * applies the offset and scale, so the corners leave them out.
 */
#include "engine/physics/box_collider_2d.hpp"

#include <array>

#include "engine/physics/collider_shapes.hpp"

namespace engine {

ENGINE_COMPONENT(BoxCollider2D);

void BoxCollider2D::CreateShapes(ColliderShapes& shapes) const {
    Vec2 h = Size * 0.5f;
    std::array<Vec2, 4> corners{Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)};
    shapes.AddConvexPolygon(corners);
}

}  // namespace engine
