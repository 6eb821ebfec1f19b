#pragma once
// Where and how loud a source is heard. Distances are measured in the play plane from the
// listener; a 3D source is panned towards its side and fades linearly from full volume at
// minDistance to silence at maxDistance. The spatial blend mixes 2D (0: centred, full
// volume) and 3D (1).

#include <cstdint>

#include "engine/math/types.hpp"

namespace engine {

struct SpatialMix {
    float gain = 1;
    float pan = 0;  // -1 left, 0 centre, 1 right
};

SpatialMix Spatialize(Vec2 offsetFromListener, float spatialBlend, float minDistance, float maxDistance);

// The left and right gains of a pan (0 to 255 each, as the mixer takes them): the centre
// keeps both sides at full, a side pan fades the other side out.
struct StereoGains {
    uint8_t left = 255;
    uint8_t right = 255;
    bool operator==(const StereoGains&) const = default;
};

StereoGains PanGains(float pan);

}  // namespace engine
