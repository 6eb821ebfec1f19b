/*
 * Supplies a circle at the object's origin and rebuilds the fixtures when the radius really
 * changes.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include "engine/physics/collider_shapes.hpp"

namespace engine {

ENGINE_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float radius) {
    if (radius == Radius) return;
    Radius = radius;
    Rebuild();
}

void CircleCollider2D::CreateShapes(ColliderShapes& shapes) const {
    shapes.AddCircle({0, 0}, Radius);
}

}  // namespace engine
