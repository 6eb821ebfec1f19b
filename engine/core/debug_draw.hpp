#pragma once
// Debug outlines drawn over every camera's view while debug drawing is on (F3 in a window).
// A world system with something to show (physics: its colliders) implements DebugDrawSource;
// the renderer finds it among the world's systems and hands it a DebugDraw each frame.

#include <span>

#include "engine/math/types.hpp"

namespace engine {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Polyline(std::span<const Vec2> worldPoints, bool closed, const Color& color) = 0;
    virtual void Circle(Vec2 centre, float radius, const Color& color) = 0;
};

class DebugDrawSource {
public:
    virtual ~DebugDrawSource() = default;
    virtual void DrawDebug(DebugDraw& draw) const = 0;
};

}  // namespace engine
