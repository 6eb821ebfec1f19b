#pragma once
// The main menu: the title in the current language, start (to the course selection), the
// settings panel (language, music and effect volumes, full screen or window), the about panel
// and leaving the game. The controls, their layout and the panels' animations are authored;
// the controls call the operations below. A release of "Menu" closes an open panel (the
// settings are saved as their panel closes), and on the title view quits.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SupportedLanguages;
class TextAssetManager;

class MainMenu : public engine::Component {
public:
    struct Constants {
        // Seconds of real time between two previews of the effects volume.
        static constexpr float SfxPreviewInterval = 0.3f;
        // Seconds of real time from the start's fade-out to the change of scene.
        static constexpr float StartGameDelay = 1.0f;
        // Shown on the language labels while the language changes.
        static constexpr const char* ChangingLanguage = "...";
        // The objects whose buttons open the two panels.
        static constexpr const char* SettingsButtonName = "Settings Button";
        static constexpr const char* AboutButtonName = "About Button";
        // The animator's trigger back to the title view.
        static constexpr const char* TitleTrigger = "Title";
    };

    engine::Ref<engine::Text> SettingsTitle;
    engine::Ref<engine::Text> CurrentLanguage;
    engine::Ref<engine::Button> LanguageButton;
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Slider> MusicSlider;
    // The panel the language, volume and display controls sit on; its animation is authored.
    engine::Ref<engine::RectTransform> SettingsPanel;
    engine::Ref<engine::Toggle> FullscreenOption;
    engine::Ref<engine::Toggle> WindowedOption;
    engine::Ref<engine::Image> Title;

    void StartGame();
    void Exit();
    void OpenSettings();
    void OpenAbout();
    void CloseAbout();
    void SaveSettings();
    void MusicVolumeChanged(float volume);
    void SfxVolumeChanged(float volume);
    void SetFullscreen();
    void ToggleLanguage();

    bool settingsIsOpen() const { return settingsOpen; }
    bool aboutIsOpen() const { return aboutOpen; }
    // Real time of the last preview of the effects volume.
    double lastPreview() const { return sfxLastPlayed; }

    // The language after `current` in `codes`, wrapping to the first; the first when `current`
    // is not among them (empty when there are none).
    static std::string NextLanguage(const std::vector<std::string>& codes, const std::string& current);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<MainMenu>& t);

private:
    void LocalizeTitle();
    // The names of the current language and of the settings panel.
    void ShowLanguageLabels();
    // The scene's other labels took their texts as it started, in the language of that moment.
    void RelocalizeLabels();
    void BackToTitle(const char* buttonName);
    engine::Sequence LoadCourseSelection();

    engine::Ref<TextAssetManager> textAssets;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<SupportedLanguages> supportedLanguages;
    double sfxLastPlayed = -1e9;
    bool settingsOpen = false;
    bool aboutOpen = false;
    bool starting = false;
};

}  // namespace game
