#include "engine/render/renderer.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {

namespace {
// Offsets are compared in steps this fine, so that a layer moved as a whole (where each
// offset may come out an ulp off) keeps its fingerprint.
constexpr float kOffsetSteps = 4096;
}  // namespace

void Renderer::AddPlacement(Look& look, const Vec3& anchor) const {
    glm::mat4 m = transform().localToWorldMatrix();
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row)
            look.Add(m[column][row]);
    Vec3 offset = Vec3(m[3]) - anchor;
    look.Add(static_cast<int>(std::lround(offset.x * kOffsetSteps)));
    look.Add(static_cast<int>(std::lround(offset.y * kOffsetSteps)));
    look.Add(Color);
    look.Add(SortingOrder);
}

}  // namespace engine
