#pragma once
// Plays sounds from its object: its own clip (Play, Stop, optionally looping and playing when
// enabled) and any number of one-shots on top. Volume, pitch and spatial blend are the
// source's; the listener's volume scales it unless it ignores the listener (the music).
// Switching the source or its object off stops its sounds, and a disabled source plays
// nothing. Pitch takes effect at the next play; volume and position every frame.

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipRef Clip;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnAwake = false;  // plays the clip each time the source is switched on
    float SpatialBlend = 0;    // 0: 2D, 1: 3D
    float MinDistance = 5;     // 3D: full volume up to here
    float MaxDistance = 50;    // 3D: silent from here
    bool IgnoreListenerVolume = false;

    // Plays the own clip from its start, replacing it if it is playing; one-shots go on.
    void Play();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
    // Stops the own clip and the one-shots.
    void Stop();
    // Whether any sound of this source is playing.
    bool IsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("Clip", &AudioSource::Clip)
            .Field("Volume", &AudioSource::Volume)
            .Field("Pitch", &AudioSource::Pitch)
            .Field("Loop", &AudioSource::Loop)
            .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
            .Field("SpatialBlend", &AudioSource::SpatialBlend)
            .Field("MinDistance", &AudioSource::MinDistance)
            .Field("MaxDistance", &AudioSource::MaxDistance)
            .Field("IgnoreListenerVolume", &AudioSource::IgnoreListenerVolume)
            .Operation("Play", &AudioSource::Play)
            .Operation("Stop", &AudioSource::Stop);
    }
};

}  // namespace engine
