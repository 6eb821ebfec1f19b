#pragma once
// One-shot sounds at a place: each plays on a pooled "One shot audio" object that goes back
// to the pool when its clip has played out in real time.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/world.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class PoolAudioSource {
public:
    PoolAudioSource() = delete;

    struct Constants {
        // A sound's source goes back to the pool after the clip's length scaled into game time,
        // but never sooner than this share of its length in game time (no unit), so that a
        // clip started while the game stands still is not taken back at once.
        static constexpr float MinimumReturnShare = 0.01f;
    };

    // Fully 3D: panned and attenuated from the listener.
    static engine::AudioSource& PlayClipAtPoint(engine::World& world, const engine::AudioClipRef& clip,
                                                const engine::Vec3& position, float volume = 1,
                                                float pitch = 1);
    static engine::AudioSource& PlayClipAtPoint(engine::World& world,
                                                const std::vector<engine::AudioClipRef>& clips,
                                                const engine::Vec3& position, float volume = 1,
                                                float pitch = 1);
    // The same, heard in 2D.
    static engine::AudioSource& PlayClipAtPoint2D(engine::World& world, const engine::AudioClipRef& clip,
                                                  const engine::Vec3& position, float volume = 1,
                                                  float pitch = 1);
    static engine::AudioSource& PlayClipAtPoint2D(engine::World& world,
                                                  const std::vector<engine::AudioClipRef>& clips,
                                                  const engine::Vec3& position, float volume = 1,
                                                  float pitch = 1);
};

}  // namespace game
