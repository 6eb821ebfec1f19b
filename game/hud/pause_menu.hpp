#pragma once
// The panel of the pause dialog: shown when the pause dialog opens and hidden when any other
// dialog does. It is titled with the course's name (child "Title"; "Test - 1" outside a
// course), shows the score so far under "Score Bar" (the first text under "Time": shots over
// or under par, "+2", "0", "-1"; under "Candy": collectibles, "3/5") and has the effects and
// music volume sliders, which take effect at once. Moving the effects slider plays the panel's
// own sound, at most once every 0.3 s of real time, and never while the sliders are set to the
// stored volumes as the dialog opens. The settings are written only by SaveSettings, which the
// panel's buttons call as they close it; leaving the course with the panel open (the second
// "Menu" release) closes it too.

#include <limits>

#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BackgroundMusic;
class InGameStateManager;

class PauseMenu : public engine::Component {
public:
    struct Constants {
        // The title outside a course scene.
        static constexpr const char* TestTitle = "Test - 1";
        // Seconds of real time after the sample sound started before it plays again.
        static constexpr double SampleSoundInterval = 0.3;
    };

    engine::Ref<engine::Slider> SfxVolume;
    engine::Ref<engine::Slider> MusicVolume;

    // The effects slider moved: the volume of every sound but the music follows it.
    void UpdateSfxVolume();
    // The music slider moved.
    void UpdateMusicVolume();
    // The panel is being closed: writes the settings file.
    void SaveSettings();

    void Start() override;
    void OnDestroy() override;

    void GlobalEvents_OnTurnStart(int turn, Team team);
    void GlobalEvents_OnPhotonCollected(int count);
    void GlobalEvents_OnModalDialogOpened(ModalDialogType dialog);

    static void Reflect(engine::TypeBuilder<PauseMenu>& t);

private:
    void ShowTitle();
    void UpdateScore();

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> candyText;
    engine::Ref<InGameStateManager> state;
    engine::Ref<BackgroundMusic> backgroundMusic;
    engine::AudioSource* audioSource = nullptr;  // on this object
    double sfxLastPlayed = -std::numeric_limits<double>::infinity();
    bool isMenuOpen = false;
    engine::Subscription onTurnStart;
    engine::Subscription onPhotonCollected;
    engine::Subscription onModalDialogOpened;
};

}  // namespace game
