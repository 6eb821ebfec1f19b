/*
 * Makes clips from sound bytes: FromFile measures the length, rejecting bytes that yield none, and
 * Load then decides whether the bytes stay in memory.
 */
#include "engine/audio/audio_clip.hpp"

#include <filesystem>

#include "engine/assets/assets.hpp"
#include "engine/audio/sound_length.hpp"
#include "engine/json/content_error.hpp"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string path, std::string data) {
    std::optional<float> length = SoundLengthSeconds(data);
    if (!length) throw ContentError(path, "", "not a WAV or Ogg Vorbis sound");
    auto clip = std::make_shared<AudioClip>();
    // Must come before path is moved from.
    clip->name = std::filesystem::path(path).stem().string();
    clip->path = std::move(path);
    clip->data = std::move(data);
    clip->length = *length;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(Assets& assets, const std::string& path) {
    std::shared_ptr<const AudioClip> read = FromFile(path, assets.ReadText(path));
    // Exactly 1048576 bytes are still kept. A larger file gets a new clip with empty data, which
    // makes ChunkCache::Decode open the file instead.
    if (read->data.size() <= KeptBytes) return read;
    auto clip = std::make_shared<AudioClip>();
    clip->path = read->path;
    clip->name = read->name;
    clip->file = assets.FullPath(path);
    clip->length = read->length;
    return clip;
}

}  // namespace engine
