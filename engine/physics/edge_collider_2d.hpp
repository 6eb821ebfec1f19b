#pragma once
// An open chain of segments through its points; repeat the first point at the end to close
// it. Unlike Box2D's chains it collides on both sides: nothing passes through from inside a
// closed loop, nor from outside.

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

// Each point is a segment for the physics to test: an authored chain holds at most this many.
inline constexpr size_t kMaxEdgePoints = 4096;

class EdgeCollider2D : public Collider2D {
public:
    // In the collider's own coordinates, without the offset.
    const std::vector<Vec2>& points() const { return Points; }
    void SetPoints(std::vector<Vec2> points);

    static void Reflect(TypeBuilder<EdgeCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("Points", &EdgeCollider2D::Points, Limits::Items(kMaxEdgePoints));
    }

protected:
    void CreateShapes(ColliderShapes& shapes) const override;

private:
    // Authored (see Reflect); changed through SetPoints.
    std::vector<Vec2> Points;
};

}  // namespace engine
