#pragma once
// A polygon collider. Concave polygons are split into convex pieces.

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/convex_decomposition.hpp"
#include "engine/physics/polygon_2d.hpp"

namespace engine {

// Splitting a polygon costs the cube of its points (15 ms for 256): an authored one holds at most
// this many.
inline constexpr size_t kMaxPolygonPoints = 256;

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
        t.Field("Points", &PolygonCollider2D::Points, Limits::Items(kMaxPolygonPoints));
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
