/*
 * Keeps the emitter's live particle count from one frame to the next and plays the clip once when
 * the count has grown, whether by one particle or by fifty.
 */
#include "game/effects/play_sound_on_particle_emit.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

ENGINE_COMPONENT(PlaySoundOnParticleEmit);

void PlaySoundOnParticleEmit::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    particles = GetComponentInChildren<engine::ParticleSystem>();
}

void PlaySoundOnParticleEmit::Update() {
    if (!particles) return;
    int count = particles->particleCount();
    if (count > particleCount && audioSource && audioSource->Clip)
        audioSource->PlayOneShot(audioSource->Clip);
    // Stored when the count falls as well, so the next rise is measured from the lower number: 5,
    // 3, 4 plays on the 4.
    particleCount = count;
}

}  // namespace game
