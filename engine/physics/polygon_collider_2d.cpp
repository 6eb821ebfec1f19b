#include "engine/physics/polygon_collider_2d.hpp"

#include "engine/log/log.hpp"
#include "engine/physics/collider_shapes.hpp"

namespace engine {

ENGINE_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Awake() {
    Decompose();
}

void PolygonCollider2D::SetPoints(Polygon2D points) {
    Points = std::move(points);
    Decompose();
    Rebuild();
}

void PolygonCollider2D::Decompose() {
    pieces_ = DecomposeIntoConvex(Points);
    // No points yet is no shape yet (a collider added at run time, before SetPoints).
    if (!Points.empty() && !pieces_.problem.empty())
        Log::Error("PolygonCollider2D: " + pieces_.problem, this);
}

void PolygonCollider2D::CreateShapes(ColliderShapes& shapes) const {
    for (const auto& piece : pieces_.pieces)
        shapes.AddConvexPolygon(piece);
}

}  // namespace engine
