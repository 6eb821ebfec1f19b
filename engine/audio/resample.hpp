#pragma once
// Changes a sound's pitch by resampling it: pitch 2 plays twice as fast and an octave up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved 16-bit frames of `channels` samples each, linearly interpolated.
std::vector<int16_t> Resample(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace engine
