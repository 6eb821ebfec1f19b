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
