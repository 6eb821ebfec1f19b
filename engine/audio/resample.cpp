/*
 * Changes the pitch of interleaved 16-bit sound by stepping through it at another speed, blending
 * linearly between neighbouring frames.
 */
#include "engine/audio/resample.hpp"

#include <cmath>

namespace engine {

std::vector<int16_t> Resample(const int16_t* samples, size_t frames, int channels, float pitch) {
    if (frames == 0 || pitch <= 0) return {};
    // Pitch 2 turns 1000 frames into 500, and 0.5 into 2000.
    size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * pitch;
        size_t a = static_cast<size_t>(at);
        // The last frame has no successor, so it is blended with itself instead of reading past
        // the end.
        size_t b = a + 1 < frames ? a + 1 : a;
        double f = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double va = samples[a * channels + c], vb = samples[b * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(va + (vb - va) * f));
        }
    }
    return out;
}

}  // namespace engine
