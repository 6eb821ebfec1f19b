/*
 * Fades the scene's music by moving one position, volumeMultiplier, toward 0 or 1 each frame and
 * scaling Volume by it. FadeIn and FadeOut only flip the direction, so a fade can be reversed
 * midway without a jump. Start must run first, since it finds the source, resets the position and
 * derives Volume from the settings.
 */
#include "game/effects/background_music.hpp"

#include <algorithm>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/course/course_properties.hpp"
#include "game/persistence/settings.hpp"

namespace game {

ENGINE_COMPONENT(BackgroundMusic);

void BackgroundMusic::Reflect(engine::TypeBuilder<BackgroundMusic>& t) {
    t.Field("Music", &BackgroundMusic::Music)
        .Operation("FadeIn", &BackgroundMusic::FadeIn)
        .Operation("FadeOut", &BackgroundMusic::FadeOut);
}

void BackgroundMusic::FadeIn() {
    shouldFadeOut = false;
}

void BackgroundMusic::FadeOut() {
    shouldFadeOut = true;
}

void BackgroundMusic::Start() {
    engine::AudioClipRef clip = Music;
    if (!clip)
        if (const auto* course = world().FindObjectOfType<CourseProperties>()) clip = course->Music;
    if (engine::Camera* camera = engine::Camera::main(world()))
        audioSource = camera->GetComponent<engine::AudioSource>();
    if (audioSource) {
        audioSource->Clip = clip;
        // Silent before Play, so nothing is heard at the source's own volume before the first
        // Update.
        audioSource->Volume = 0;
        audioSource->Play();
        // The listener carries the effects volume, set below; without this it would scale the
        // music as well.
        audioSource->IgnoreListenerVolume = true;
    }
    // Without settings (a bare test scene) the volumes are those of a fresh settings file.
    const SettingsPreferences defaults;
    const SettingsPreferences& settings = Settings::Current ? *Settings::Current : defaults;
    volumeMultiplier = 0;
    Volume = Constants::MusicVolumeShare * settings.MusicVolume;
    engine::AudioListener::volume = settings.SfxVolume;
}

void BackgroundMusic::Update() {
    // Unscaled time keeps the fade moving while game time stands still. A frame of 0.02 s moves
    // the position by 0.01.
    double step = double{Constants::FadeRate} * time().unscaledDeltaTime();
    if (shouldFadeOut)
        volumeMultiplier = std::max(0.0, volumeMultiplier - step);
    else if (volumeMultiplier < 1)
        volumeMultiplier = std::min(1.0, volumeMultiplier + step);
    // Written every frame, so a new Volume from the pause menu is heard at the next Update. With a
    // music setting of 0.8, Volume is 0.6, and halfway through a fade the source plays at 0.3.
    if (audioSource) audioSource->Volume = Volume * static_cast<float>(volumeMultiplier);
}

}  // namespace game
