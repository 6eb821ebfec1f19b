#pragma once
// Receives the outlines of the colliders for a debug view (PhysicsWorld::DrawColliders), in
// world coordinates. The colour tells the body's state: static, kinematic, sleeping, awake
// or out of the simulation.

#include <span>

#include "engine/math/types.hpp"

namespace engine {

class ColliderOutlineDraw {
public:
    virtual ~ColliderOutlineDraw() = default;
    // A closed outline.
    virtual void Polygon(std::span<const Vec2> points, const Color& color) = 0;
    virtual void Circle(Vec2 center, float radius, const Color& color) = 0;
    virtual void Segment(Vec2 from, Vec2 to, const Color& color) = 0;
};

}  // namespace engine
