#pragma once
// Clips decoded for the open mixer, in the device's format, and resampled copies for other
// pitches (one per pitch step of 0.01, made on first use). Everything is freed with the cache,
// before the mixer closes.

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

class ChunkCache {
public:
    ChunkCache() = default;
    ChunkCache(const ChunkCache&) = delete;
    ChunkCache& operator=(const ChunkCache&) = delete;
    ~ChunkCache();

    // Null when the clip cannot be decoded (warned once per clip).
    Mix_Chunk* Get(const AudioClipRef& clip, float pitch);

private:
    struct Pitched {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Entry {
        AudioClipRef clip;  // keeps the key's clip alive
        Mix_Chunk* decoded = nullptr;
        std::map<int, Pitched> pitched;  // by pitch step
    };
    Mix_Chunk* Decode(const AudioClip& clip);
    Mix_Chunk* MakePitched(Entry& entry, int step);

    std::map<const AudioClip*, Entry> entries_;
};

}  // namespace engine
