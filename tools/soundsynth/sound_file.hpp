#pragma once
// The file a sound is written to. Music (a song that loops) is long, so it is written as Ogg
// Vorbis; every other sound is short and stays WAV, which the game plays without decoding.
// sounds.cmake names the build's files by the same rule.

#include <filesystem>
#include <string>

#include "soundsynth/audio.hpp"
#include "soundsynth/recipe.hpp"

namespace soundsynth {

enum class SoundFormat { Wav, OggVorbis };

inline constexpr float kMusicQuality =
    0.4f;  // Vorbis VBR quality: about 100 kbit/s for these songs, and clean

SoundFormat FormatOf(const Recipe& recipe);

// ".wav" or ".ogg".
std::string Extension(SoundFormat format);

// Throws std::runtime_error when the file cannot be written.
void WriteSound(const std::filesystem::path& path, const Audio& audio, SoundFormat format);

}  // namespace soundsynth
