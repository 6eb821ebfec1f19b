#pragma once
// A polygon collider. Concave polygons are split into convex pieces.

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/convex_decomposition.hpp"
#include "engine/physics/polygon_2d.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // In the collider's own coordinates, without the offset.
    const Polygon2D& points() const { return Points; }
    // A polygon that cannot be split (it is not simple) leaves the collider without shape and
    // logs an error.
    void SetPoints(Polygon2D points);

    // Splits the authored polygon, before the collider is first enabled.
    void Awake() override;

    static void Reflect(TypeBuilder<PolygonCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("Points", &PolygonCollider2D::Points);
    }

protected:
    void CreateShapes(ColliderShapes& shapes) const override;

private:
    void Decompose();

    // Authored (see Reflect); changed through SetPoints.
    Polygon2D Points;
    ConvexDecomposition pieces_;
};

}  // namespace engine
