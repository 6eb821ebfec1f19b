/*
 * Turns clips into mixer chunks, decoding each clip at most once and resampling it at most once
 * per pitch step. Get is the way in: it decodes on first sight, returns that chunk for pitch 1,
 * and otherwise finds or makes a pitched copy. The cache owns the chunks, so callers must not free
 * them or use them after it is gone.
 */
#include "engine/audio/chunk_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/resample.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {
constexpr float kPitchStep = 0.01f;
constexpr int kUnitPitch = 100;  // the step of pitch 1
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;
}  // namespace

ChunkCache::~ChunkCache() {
    for (auto& [clip, entry] : entries_) {
        for (auto& [step, pitched] : entry.pitched)
            if (pitched.chunk) Mix_FreeChunk(pitched.chunk);
        if (entry.decoded) Mix_FreeChunk(entry.decoded);
    }
}

Mix_Chunk* ChunkCache::Decode(const AudioClip& clip) {
    SDL_RWops* rw = clip.data.empty() && !clip.file.empty()
                        ? SDL_RWFromFile(clip.file.c_str(), "rb")
                        : SDL_RWFromConstMem(clip.data.data(), static_cast<int>(clip.data.size()));
    // The 1 hands the stream to the mixer, which closes it even when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Warning("Could not decode the sound " + clip.path + ": " + Mix_GetError());
    return chunk;
}

Mix_Chunk* ChunkCache::MakePitched(Entry& entry, int step) {
    int channels = 2;
    Mix_QuerySpec(nullptr, nullptr, &channels);
    // The length is in bytes: in 16-bit stereo a frame takes 4, so 4096 bytes are 1024 frames.
    size_t frames = entry.decoded->alen / (sizeof(int16_t) * static_cast<size_t>(channels));
    // The entry is added before resampling, so an empty result is remembered as a null chunk and
    // not tried again.
    Pitched& p = entry.pitched[step];
    p.samples = Resample(reinterpret_cast<const int16_t*>(entry.decoded->abuf), frames, channels,
                         static_cast<float>(step) * kPitchStep);
    if (p.samples.empty()) return nullptr;
    // The chunk points into p.samples without copying, so the vector must stay unchanged as long
    // as the chunk is in use.
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                static_cast<Uint32>(p.samples.size() * sizeof(int16_t)));
    return p.chunk;
}

Mix_Chunk* ChunkCache::Get(const AudioClipRef& clip, float pitch) {
    auto [it, added] = entries_.try_emplace(clip.get());
    Entry& entry = it->second;
    if (added) {
        // Holding the clip also keeps its address, the map's key, from being reused by another
        // clip.
        entry.clip = clip;
        entry.decoded = Decode(*clip);
    }
    if (!entry.decoded) return nullptr;
    // Pitch is clamped, then rounded to a step: 1.234 gives 123, and 10 is cut to 4 and gives 400.
    int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) / kPitchStep));
    if (step == kUnitPitch) return entry.decoded;
    if (auto p = entry.pitched.find(step); p != entry.pitched.end()) return p->second.chunk;
    return MakePitched(entry, step);
}

}  // namespace engine
