#pragma once
// WAV files: 16-bit PCM, little-endian, one "fmt " and one "data" chunk.

#include <cstdint>
#include <vector>

#include "soundsynth/audio.hpp"

namespace soundsynth {

// Samples past full scale are clamped to it.
std::vector<uint8_t> EncodeWav(const Audio& audio);

}  // namespace soundsynth
