/*
 * Keeps the chain's points and makes one segment from each neighbouring pair, rebuilding when they
 * change.
 */
#include "engine/physics/edge_collider_2d.hpp"

#include "engine/physics/collider_shapes.hpp"

namespace engine {

ENGINE_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    Points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::CreateShapes(ColliderShapes& shapes) const {
    // Four points give three segments; fewer than two give none.
    for (size_t i = 1; i < Points.size(); ++i)
        shapes.AddSegment(Points[i - 1], Points[i]);
}

}  // namespace engine
