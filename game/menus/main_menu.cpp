/*
 * Runs the title screen: controls call the operations registered in Reflect(), which change the
 * shared Settings::Current and apply the change at once to sound, display or labels. Start() first
 * copies the settings into the controls. Two flags record which panel is open, and Update() uses
 * them to decide what a release of "Menu" does. Starting a game hands over to a sequence that
 * fades, waits and loads the course selection.
 */
#include "game/menus/main_menu.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/global_constants.hpp"
#include "game/core/platform_specific.hpp"
#include "game/effects/background_music.hpp"
#include "game/flow/fade_controller.hpp"
#include "game/persistence/localized_text.hpp"
#include "game/persistence/settings.hpp"
#include "game/persistence/supported_languages.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(MainMenu);

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& t) {
    t.Field("SettingsTitle", &MainMenu::SettingsTitle)
        .Field("CurrentLanguage", &MainMenu::CurrentLanguage)
        .Field("LanguageButton", &MainMenu::LanguageButton)
        .Field("SfxSlider", &MainMenu::SfxSlider)
        .Field("MusicSlider", &MainMenu::MusicSlider)
        .Field("SettingsPanel", &MainMenu::SettingsPanel)
        .Field("FullscreenOption", &MainMenu::FullscreenOption)
        .Field("WindowedOption", &MainMenu::WindowedOption)
        .Field("Title", &MainMenu::Title)
        .Operation("StartGame", &MainMenu::StartGame)
        .Operation("Exit", &MainMenu::Exit)
        .Operation("OpenSettings", &MainMenu::OpenSettings)
        .Operation("OpenAbout", &MainMenu::OpenAbout)
        .Operation("CloseAbout", &MainMenu::CloseAbout)
        .Operation("SaveSettings", &MainMenu::SaveSettings)
        .Operation("MusicVolumeChanged", &MainMenu::MusicVolumeChanged)
        .Operation("SfxVolumeChanged", &MainMenu::SfxVolumeChanged)
        .Operation("SetFullscreen", &MainMenu::SetFullscreen)
        .Operation("ToggleLanguage", &MainMenu::ToggleLanguage);
}

std::string MainMenu::NextLanguage(const std::vector<std::string>& codes, const std::string& current) {
    if (codes.empty()) return {};
    auto it = std::find(codes.begin(), codes.end(), current);
    // The search result is tested before it is advanced, since stepping past the end is undefined.
    // With codes a, b, c: b gives c, c steps to the end and wraps to a, and an unlisted code gives
    // a.
    if (it == codes.end() || ++it == codes.end()) return codes.front();
    return *it;
}

void MainMenu::Start() {
    PlatformSpecific::DisableIncompatibleItems(world());
    textAssets = world().FindObjectOfType<TextAssetManager>();
    audioSource = GetComponentInChildren<engine::AudioSource>();
    ShowLanguageLabels();
    if (Settings::Current) {
        // Shown as they are: setting the controls must not preview a sound or switch the display.
        if (SfxSlider) SfxSlider->SetValueWithoutNotify(Settings::Current->SfxVolume);
        if (MusicSlider) MusicSlider->SetValueWithoutNotify(Settings::Current->MusicVolume);
        if (FullscreenOption) FullscreenOption->SetIsOnWithoutNotify(Settings::Current->Fullscreen);
        if (WindowedOption) WindowedOption->SetIsOnWithoutNotify(!Settings::Current->Fullscreen);
    }
    LocalizeTitle();
}

void MainMenu::Update() {
    if (!input().GetButtonUp("Menu")) return;
    if (settingsOpen) {
        // SaveSettings() also clears settingsOpen, so a further release of "Menu" no longer lands
        // in this branch.
        SaveSettings();
        BackToTitle(Constants::SettingsButtonName);
    } else if (aboutOpen) {
        aboutOpen = false;
        BackToTitle(Constants::AboutButtonName);
    } else {
        Exit();
    }
}

// The button is looked up by its object's name, so a renamed object in the scene must be matched
// in Constants; if none is found, only the animator is triggered.
void MainMenu::BackToTitle(const char* buttonName) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(Constants::TitleTrigger);
    if (engine::GameObject* opener = world().Find(buttonName))
        if (auto* button = opener->GetComponent<engine::Button>()) button->SetInteractable(true);
}

void MainMenu::LocalizeTitle() {
    // The title images sit on the settings' language files object, looked up on first need and
    // then kept. While the settings or that object are missing, the title keeps its art and the
    // next call tries again.
    if (!supportedLanguages && Settings::Current && Settings::Current->LanguageFiles)
        supportedLanguages = Settings::Current->LanguageFiles->GetComponent<SupportedLanguages>();
    if (!supportedLanguages || !Title || !Settings::Current) return;
    const std::string& language = Settings::Current->CurrentLanguage;
    if (language == "zh-s")
        Title->Art = supportedLanguages->SimplifiedChineseTitle;
    else if (language == "zh-t")
        Title->Art = supportedLanguages->TraditionalChineseTitle;
    else
        Title->Art = supportedLanguages->DefaultTitle;
}

void MainMenu::ShowLanguageLabels() {
    if (!textAssets) return;
    if (CurrentLanguage) CurrentLanguage->SetText(textAssets->GetString("language_name"));
    if (SettingsTitle) SettingsTitle->SetText(textAssets->GetString("settings"));
}

void MainMenu::RelocalizeLabels() {
    if (!textAssets) return;
    for (LocalizedText* label : world().FindObjectsOfType<LocalizedText>())
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(textAssets->GetString(label->Key));
}

void MainMenu::OpenSettings() {
    settingsOpen = true;
}

void MainMenu::OpenAbout() {
    aboutOpen = true;
}

void MainMenu::CloseAbout() {
    aboutOpen = false;
}

void MainMenu::SaveSettings() {
    settingsOpen = false;
    if (Settings::Current) Settings::Current->Save();
    LocalizeTitle();
}

void MainMenu::Exit() {
    engine::Log::Info("Exiting app", this);
    world().platform().Quit();
}

void MainMenu::StartGame() {
    // A second press during the delay would start a second load; the flag falls again only if
    // loading fails.
    if (starting) return;
    starting = true;
    StartSequence(LoadCourseSelection());
}

engine::Sequence MainMenu::LoadCourseSelection() {
    if (auto* fade = world().FindObjectOfType<FadeController>())
        fade->StartSequence(fade->BeginFade(0, 1, 0, FadeController::Constants::FadeSeconds));
    // Held in a Ref because it is used again after the wait, by which time the object may be gone.
    engine::Ref<BackgroundMusic> music = world().FindObjectOfType<BackgroundMusic>();
    if (music) music->FadeOut();
    co_await engine::RealSeconds(Constants::StartGameDelay);
    // The delay counts real time and so does not depend on the time scale; the scale is set to 1
    // here so that the next scene does not inherit a changed one.
    world().time().SetTimeScale(1);
    if (engine::Scenes(world()).LoadScene(GlobalConstants::Scenes::CourseSelect)) co_return;
    // No course selection to go to: the menu stays, its fade clears again and the music returns.
    starting = false;
    if (music) music->FadeIn();
}

void MainMenu::MusicVolumeChanged(float volume) {
    if (!Settings::Current) return;
    // The settings keep the slider's full value while the music gets only a share of it; storing
    // the scaled value would move the slider at the next start.
    Settings::Current->MusicVolume = volume;
    if (auto* music = world().FindObjectOfType<BackgroundMusic>())
        music->Volume = BackgroundMusic::Constants::MusicVolumeShare * volume;
}

void MainMenu::SfxVolumeChanged(float volume) {
    engine::AudioListener::volume = volume;
    if (Settings::Current) Settings::Current->SfxVolume = volume;
    double now = time().unscaledTime();
    // Dragging the slider can call this many times, so previews are spaced out: after one at 10.0
    // s, a change at 10.2 is silent and one at 10.4 plays. The initial time of -1e9 lets the first
    // change through. With the panel closed there is no preview.
    if (settingsOpen && audioSource && now - sfxLastPlayed > Constants::SfxPreviewInterval) {
        audioSource->Play();
        sfxLastPlayed = now;
    }
}

void MainMenu::SetFullscreen() {
    if (!Settings::Current || !FullscreenOption) return;
    // Only the full-screen option is read; windowed is simply its being off.
    Settings::Current->Fullscreen = FullscreenOption->isOn();
    Settings::ChangeViewMode(world().platform(), Settings::Current->Fullscreen);
}

void MainMenu::ToggleLanguage() {
    if (!Settings::Current) return;
    if (LanguageButton) LanguageButton->SetInteractable(false);
    // The codes are collected in the iteration order of the language table, which is therefore the
    // order the button steps through.
    std::vector<std::string> codes;
    for (const auto& [code, table] : Settings::Current->Languages())
        codes.push_back(code);
    if (CurrentLanguage) CurrentLanguage->SetText(Constants::ChangingLanguage);
    if (SettingsTitle) SettingsTitle->SetText(Constants::ChangingLanguage);
    Settings::Current->ChangeLanguage(NextLanguage(codes, Settings::Current->CurrentLanguage), false);
    // The labels are fetched only after the change, since the same keys are expected to give the
    // new language's texts then.
    ShowLanguageLabels();
    RelocalizeLabels();
    if (LanguageButton) LanguageButton->SetInteractable(true);
    LocalizeTitle();
}

}  // namespace game
