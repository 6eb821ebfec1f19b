#pragma once
// Ogg Vorbis files (libvorbisenc), for music: a fourteenth of the WAV's size. The stream holds
// exactly the frames given, so a loop decodes to its full length and joins as it did.

#include <cstdint>
#include <vector>

#include "soundsynth/audio.hpp"

namespace soundsynth {

// Variable bit rate; quality from -0.1 (smallest) to 1 (best). Samples past full scale are
// clamped to it. The same audio always makes the same bytes. Throws std::runtime_error when
// the encoder refuses the format.
std::vector<uint8_t> EncodeOggVorbis(const Audio& audio, float quality);

}  // namespace soundsynth
