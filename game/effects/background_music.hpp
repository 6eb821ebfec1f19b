#pragma once
// The scene's music, played on the main camera's audio source: it fades in from silence at
// start and out on request (course clear, restart, exit), in real time, so fades go on while
// the game is paused. It follows the music volume setting, and sets the listener's volume,
// which every other sound follows, to the effects volume.

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class BackgroundMusic : public engine::Component {
public:
    struct Constants {
        // The full music volume as a share of the music volume setting (no unit).
        static constexpr float MusicVolumeShare = 0.75f;
        // Change of the fade position per second of real time: a whole fade takes 2 s.
        static constexpr float FadeRate = 0.5f;
    };

    // The music; without one the course's music plays.
    engine::AudioClipRef Music;
    // The full music volume, 0 to 1: set at start from the settings, written by the pause menu.
    float Volume = 0;

    // Fades the music in, from wherever a fade-out stands.
    void FadeIn();
    void FadeOut();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<BackgroundMusic>& t);

private:
    engine::Ref<engine::AudioSource> audioSource;
    bool shouldFadeOut = false;
    // The fade position, 0 to 1; summed in double so that the frames of 2 s end the fade.
    double volumeMultiplier = 0;
};

}  // namespace game
