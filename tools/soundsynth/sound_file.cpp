/*
 * Picks a file format from the kind of sound and writes audio in it. FormatOf and Extension let a
 * caller name the file before WriteSound encodes the audio and replaces whatever is at the path.
 */
#include "soundsynth/sound_file.hpp"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "soundsynth/ogg_vorbis.hpp"
#include "soundsynth/wav.hpp"

namespace soundsynth {

SoundFormat FormatOf(const Recipe& recipe) {
    const auto* song = std::get_if<Song>(&recipe.sound);
    return song && song->loop ? SoundFormat::OggVorbis : SoundFormat::Wav;
}

std::string Extension(SoundFormat format) {
    return format == SoundFormat::OggVorbis ? ".ogg" : ".wav";
}

void WriteSound(const std::filesystem::path& path, const Audio& audio, SoundFormat format) {
    std::vector<uint8_t> bytes =
        format == SoundFormat::OggVorbis ? EncodeOggVorbis(audio, kMusicQuality) : EncodeWav(audio);
    // Opening truncates the file, so encoding comes first: if the encoder throws, an existing file
    // is left as it was.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace soundsynth
