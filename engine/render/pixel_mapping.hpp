#pragma once
// How world positions become output pixels (SDL's frame: origin at the top left, y down):
// an affine map, pixel = origin + x * xAxis + y * yAxis. A camera gives a similarity (uniform
// scale, rotation, y flip); screen-space renderers give their own.

#include <cmath>

#include "engine/math/types.hpp"

namespace engine {

struct PixelMapping {
    Vec2 origin{0, 0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, -1};

    Vec2 ToPixels(const Vec3& world) const { return origin + world.x * xAxis + world.y * yAxis; }
    // A world direction (or extent) in pixels, without the translation.
    Vec2 Direction(const Vec2& world) const { return world.x * xAxis + world.y * yAxis; }
    float pixelsPerUnit() const { return glm::length(xAxis); }

    // World units are output pixels counted from the bottom left of an output this high.
    static PixelMapping ScreenPixels(float outputHeight) { return {{0, outputHeight}, {1, 0}, {0, -1}}; }
};

}  // namespace engine
