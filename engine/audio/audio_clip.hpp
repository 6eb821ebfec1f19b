#pragma once
// A sound (WAV or Ogg Vorbis file) and its length in seconds. The file is kept as it is and
// decoded for the mixer on first play, so clips load, and know their length, without an
// audio device.

#include <memory>
#include <string>

namespace engine {

class Assets;

struct AudioClip {
    std::string path;
    std::string name;  // file name without folder and extension
    std::string data;  // the whole file
    float length = 0;  // seconds

    // Throws ContentError when the bytes are not a WAV or Ogg Vorbis file.
    static std::shared_ptr<const AudioClip> FromFile(std::string path, std::string data);
    static std::shared_ptr<const AudioClip> Load(Assets& assets, const std::string& path);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
