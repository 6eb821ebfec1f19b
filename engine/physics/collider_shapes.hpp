#pragma once
// Turns a collider's geometry, given in its object's own coordinates, into Box2D fixtures on
// the body it belongs to: the collider's offset, its object's scale and its placement below
// the body are applied. Shapes left without extent (a radius of 0, a scale of 0) are skipped.

#include <glm/mat3x3.hpp>
#include <span>

#include "engine/math/types.hpp"

struct b2FixtureDef;

namespace engine {

class Collider2D;

class ColliderShapes {
public:
    explicit ColliderShapes(Collider2D& collider);

    void AddCircle(Vec2 center, float radius);
    // A convex polygon of at most b2_maxPolygonVertices points.
    void AddConvexPolygon(std::span<const Vec2> points);
    // A two-sided segment.
    void AddSegment(Vec2 from, Vec2 to);

private:
    Vec2 ToBody(Vec2 local) const;
    void Add(b2FixtureDef& def);

    Collider2D& collider_;
    glm::mat3 toBody_;  // collider coordinates (offset included) to the body's
};

}  // namespace engine
