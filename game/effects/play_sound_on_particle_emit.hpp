#pragma once
// Plays its audio source's clip each frame in which the first emitter on its object or its
// children has more live particles than the frame before.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class PlaySoundOnParticleEmit : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlaySoundOnParticleEmit>&) {}

private:
    engine::AudioSource* audioSource = nullptr;
    engine::ParticleSystem* particles = nullptr;
    int particleCount = 0;
};

}  // namespace game
