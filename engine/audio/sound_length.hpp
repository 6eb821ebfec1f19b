#pragma once
// The playing time of a sound file, read from its headers, so that clips know their length
// without an audio device: RIFF WAVE (data bytes over the byte rate) and Ogg Vorbis (the last
// page's sample position over the sample rate).

#include <optional>
#include <string_view>

namespace engine {

// Nothing when the bytes are neither a WAV nor an Ogg Vorbis file.
std::optional<float> SoundLengthSeconds(std::string_view file);

}  // namespace engine
