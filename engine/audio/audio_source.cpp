/*
 * Forwards a source's playback to the world's AudioSystem, which holds the playing sounds; the
 * component itself keeps only settings. Enabling may start its clip and disabling stops
 * everything.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"

namespace engine {

ENGINE_COMPONENT(AudioSource);

void AudioSource::Awake() {
    world().system<AudioSystem>();  // open the device at load rather than at the first sound
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (isActiveAndEnabled()) world().system<AudioSystem>().Start(*this, Clip, 1, true);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (isActiveAndEnabled()) world().system<AudioSystem>().Start(*this, clip, volumeScale, false);
}

void AudioSource::Stop() {
    // Looks the system up without requiring one: if there is none, no sound was started and
    // nothing needs stopping.
    if (auto* system = world().findSystem<AudioSystem>()) system->Stop(*this);
}

bool AudioSource::IsPlaying() const {
    auto* system = world().findSystem<AudioSystem>();
    return system && system->IsPlaying(*this);
}

}  // namespace engine
