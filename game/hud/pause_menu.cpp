/*
 * Runs the pause panel: its title, the score so far and the two volume sliders. Start looks up
 * what the panel shows, subscribes to the events and writes a first score; turn starts and
 * collected photons then rewrite it, also while the panel is hidden. Slider moves change the
 * settings in memory and the sound at once, and SaveSettings writes them out. The flag isMenuOpen
 * ties these together: it allows the sample sound and tells OnDestroy whether a save is still due.
 */
#include "game/hud/pause_menu.hpp"

#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/platform_specific.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/background_music.hpp"
#include "game/persistence/settings.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(PauseMenu);

void PauseMenu::Reflect(engine::TypeBuilder<PauseMenu>& t) {
    t.Field("SfxVolume", &PauseMenu::SfxVolume)
        .Field("MusicVolume", &PauseMenu::MusicVolume)
        .Operation("UpdateSfxVolume", &PauseMenu::UpdateSfxVolume)
        .Operation("UpdateMusicVolume", &PauseMenu::UpdateMusicVolume)
        .Operation("SaveSettings", &PauseMenu::SaveSettings);
}

namespace {
// The first text under the child at the path, if there is one.
engine::Text* TextUnder(engine::Transform& panel, const char* path) {
    engine::Transform* child = panel.Find(path);
    return child ? child->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
}
}  // namespace

void PauseMenu::Start() {
    PlatformSpecific::DisableIncompatibleItems(world());
    state = world().FindObjectOfType<InGameStateManager>();
    backgroundMusic = world().FindObjectOfType<BackgroundMusic>();
    audioSource = GetComponent<engine::AudioSource>();
    ShowTitle();
    timeText = TextUnder(transform(), "Score Bar/Time");
    candyText = TextUnder(transform(), "Score Bar/Candy");
    onTurnStart = GlobalEvents::OnTurnStart.SubscribeScoped(this, &PauseMenu::GlobalEvents_OnTurnStart);
    onPhotonCollected =
        GlobalEvents::OnPhotonCollected.SubscribeScoped(this, &PauseMenu::GlobalEvents_OnPhotonCollected);
    onModalDialogOpened =
        GlobalEvents::OnModalDialogOpened.SubscribeScoped(this, &PauseMenu::GlobalEvents_OnModalDialogOpened);
    // The first turn may have started before this panel did.
    UpdateScore();
}

void PauseMenu::ShowTitle() {
    engine::Transform* title = transform().Find("Title");
    auto* label = title ? title->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    const auto* course = world().FindObjectOfType<CourseProperties>();
    // Without a course or a course id the test title is shown; with a course but no text manager
    // the label keeps its authored text.
    if (!course || course->CourseId().empty()) {
        label->SetText(Constants::TestTitle);
    } else if (const auto* texts = world().FindObjectOfType<TextAssetManager>()) {
        label->SetText(texts->GetCourseName(course->ChapterNumber(), course->CourseNumber()));
    }
}

// SaveSettings clears isMenuOpen, so a panel already closed by its buttons is not saved a second
// time here.
void PauseMenu::OnDestroy() {
    // Left with the panel open: the course is being left from the pause dialog.
    if (isMenuOpen) SaveSettings();
}

void PauseMenu::GlobalEvents_OnTurnStart(int, Team) {
    UpdateScore();
}

void PauseMenu::GlobalEvents_OnPhotonCollected(int) {
    UpdateScore();
}

// Reads the totals afresh from the turn state instead of adding up events, so calling it at any
// time, or twice, does no harm.
void PauseMenu::UpdateScore() {
    const InGameStateManager* s = state.get();
    if (!s) return;
    // Five shots at par 3 give "+2", three give "0" and two give "-1"; the minus sign comes from
    // the number itself.
    const int overPar = s->Shots - s->Par;
    if (engine::Text* time = timeText.get())
        time->SetText((overPar > 0 ? "+" : "") + std::to_string(overPar));
    if (engine::Text* candy = candyText.get())
        candy->SetText(std::to_string(s->Collectibles) + "/" + std::to_string(s->CollectiblesTotal));
}

void PauseMenu::GlobalEvents_OnModalDialogOpened(ModalDialogType dialog) {
    if (dialog != ModalDialogType::GamePaused) {
        transform().SetLocalScale(0);
        return;
    }
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale(1);
    if (Settings* settings = Settings::Current.get()) {
        if (engine::Slider* sfx = SfxVolume.get()) sfx->SetValue(settings->SfxVolume);
        if (engine::Slider* music = MusicVolume.get()) music->SetValue(settings->MusicVolume);
    }
    // Set only after the sliders have their stored values: if setting a slider calls
    // UpdateSfxVolume, the flag is still false on the first opening and no sample sound plays.
    isMenuOpen = true;
}

void PauseMenu::UpdateSfxVolume() {
    engine::Slider* slider = SfxVolume.get();
    if (!slider) return;
    if (Settings* settings = Settings::Current.get()) settings->SfxVolume = slider->value();
    engine::AudioListener::volume = slider->value();
    // Unscaled time, because game time stands still while the dialog is open and the interval
    // would never pass.
    const double now = time().unscaledTime();
    // The last time starts at minus infinity, so the first move is heard at once. After a sound at
    // 10.0 seconds a move at 10.2 is silent and one at 10.4 plays again.
    if (isMenuOpen && now - sfxLastPlayed > Constants::SampleSoundInterval) {
        sfxLastPlayed = now;
        if (audioSource) audioSource->Play();
    }
}

void PauseMenu::UpdateMusicVolume() {
    engine::Slider* slider = MusicVolume.get();
    if (!slider) return;
    // The setting keeps the slider's own value; only the playing volume is scaled. A slider at 0.5
    // stores 0.5 and plays at half of the music's share.
    if (Settings* settings = Settings::Current.get()) settings->MusicVolume = slider->value();
    // The music plays at its share of the setting, as it does from the start of the course.
    if (BackgroundMusic* music = backgroundMusic.get())
        music->Volume = BackgroundMusic::Constants::MusicVolumeShare * slider->value();
}

void PauseMenu::SaveSettings() {
    // The slider handlers have already put the new volumes into the settings, so only the writing
    // is left.
    if (Settings* settings = Settings::Current.get()) settings->Save();
    isMenuOpen = false;
}

}  // namespace game
