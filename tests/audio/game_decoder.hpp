#pragma once
// Decodes a sound file as the game does when it plays it: an audio clip, decoded by the
// mixer (on the tests' dummy device) into the device's 16-bit stereo at 44.1 kHz.

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/chunk_cache.hpp"
#include "soundsynth/audio.hpp"
#include "support/test_world.hpp"

namespace audio_test {

// Empty when the game cannot load or decode the bytes (or there is no audio device).
inline soundsynth::Audio DecodeAsTheGame(const std::string& path, const std::vector<uint8_t>& bytes) {
    testing_support::TestWorld t;
    if (!t.world.system<engine::AudioSystem>().deviceOpen()) return {};
    engine::AudioClipRef clip;
    try {
        clip = engine::AudioClip::FromFile(path, std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return {};
    }
    engine::ChunkCache chunks;  // freed before the world closes the device
    Mix_Chunk* chunk = chunks.Get(clip, 1.0f);
    if (!chunk) return {};
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    soundsynth::Audio audio(2, samples.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        audio.samples[i] = static_cast<float>(samples[i]) / 32767.0f;
    return audio;
}

}  // namespace audio_test
