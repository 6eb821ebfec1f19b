#pragma once
// A sound (WAV or Ogg Vorbis file) and its length in seconds. The file is kept as it is and
// decoded for the mixer on first play, so clips load, and know their length, without an
// audio device; a loaded file over KeptBytes (music) is read again from its file when first
// played instead, so a run without sound does not hold it.

#include <memory>
#include <string>

namespace engine {

class Assets;

struct AudioClip {
    std::string path;
    std::string name;  // file name without folder and extension
    static constexpr size_t KeptBytes = 1 << 20;

    std::string data;  // the whole file, unless it was loaded and is larger than KeptBytes
    std::string file;  // where a loaded file lies
    float length = 0;  // seconds

    // Throws ContentError when the bytes are not a WAV or Ogg Vorbis file.
    static std::shared_ptr<const AudioClip> FromFile(std::string path, std::string data);
    static std::shared_ptr<const AudioClip> Load(Assets& assets, const std::string& path);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
