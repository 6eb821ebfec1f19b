#include "engine/audio/spatial_mix.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SpatialMix Spatialize(Vec2 offset, float spatialBlend, float minDistance, float maxDistance) {
    float blend = Clamp01(spatialBlend);
    float distance = glm::length(offset);
    float gain3D = distance <= minDistance   ? 1.0f
                   : distance >= maxDistance ? 0.0f
                                             : (maxDistance - distance) / (maxDistance - minDistance);
    // Within minDistance the pan grows with the sideways offset instead of jumping to a side.
    float pan3D = std::clamp(offset.x / std::max(distance, minDistance), -1.0f, 1.0f);
    return {Lerp(1.0f, gain3D, blend), pan3D * blend};
}

StereoGains PanGains(float pan) {
    auto gain = [](float g) { return static_cast<uint8_t>(std::lround(255 * std::clamp(g, 0.0f, 1.0f))); };
    return {gain(1 - pan), gain(1 + pan)};
}

}  // namespace engine
