/*
 * Places local rectangles in world space and tests points against quads, relying on corners that
 * follow one another round the outline.
 */
#include "engine/ui/ui_geometry.hpp"

namespace engine {

namespace {
constexpr float kMinimumArea = 1e-6f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

Quad WorldQuad(const Transform& transform, const Rect& local) {
    Vec2 lo = local.min, hi = local.max();
    auto corner = [&](float x, float y) { return Vec2(transform.TransformPoint({x, y, 0})); };
    return {corner(lo.x, lo.y), corner(hi.x, lo.y), corner(hi.x, hi.y), corner(lo.x, hi.y)};
}

bool QuadContains(const Quad& quad, Vec2 point) {
    float area = Cross(quad[1] - quad[0], quad[3] - quad[0]);
    // With zero area every product below would be 0 and any point would pass.
    if (std::abs(area) < kMinimumArea) return false;
    for (size_t i = 0; i < quad.size(); ++i) {
        // A point on an edge gives 0 and counts as inside.
        Vec2 edge = quad[(i + 1) % quad.size()] - quad[i];
        // Mirrored quads (negative scale) wind the other way: compare with the area's sign.
        if (Cross(edge, point - quad[i]) * area < 0) return false;
    }
    return true;
}

}  // namespace engine
