#pragma once
// The controller of the course's two modal dialogs, the pause dialog and the course-clear
// dialog. Opening one announces it (OnModalDialogOpened, to which each panel answers), stops
// game time and brings the HUD's modal layer in; closing one takes the layer out and starts
// game time again, writing {"dialogClosed": "<dialog>"} to the trace. On course clear it
// records the stars earned in the save state and saves once. It carries out the ways out of a
// course: restart, leave for the course selection and go on to the next course, each with a
// fade, in real time, since they are chosen while a dialog holds the game still.
//
// While the pause dialog is open, a release of "Menu" arms the exit and the next one leaves
// the course; the release that opened the dialog does not count.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"
#include "game/course/modal_dialog.hpp"
#include "game/flow/scene_loading_helper.hpp"
#include "game/hud/menu_animation_helper.hpp"

namespace game {

class InGameStateManager;

class InGameMenu : public PauseDialogHost {
public:
    struct Constants {
        // Seconds of real time: from a restart's request to its fade, and from a fade's start
        // to the change of scene.
        static constexpr float RestartFadeDelay = 0.6f;
        static constexpr float SceneChangeDelay = 1.33f;
    };

    // The pause dialog is open (not the course-clear dialog).
    bool IsOpen() const override { return isOpen; }

    void ShowMenu() override;
    void HideMenu();
    void ShowModalDialog(ModalDialogType dialog);
    void HideModalDialog();
    void RestartCourse();
    void ExitToMainMenu();
    // The next course of the scene list, or the course selection after the last one.
    void NextCourse();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<InGameMenu>& t);

private:
    void GlobalEvents_OnCourseClear();
    void RecordStars();
    engine::Sequence Restart();
    engine::Sequence Exit(std::string sceneName);
    // Starts leaving the course: the music fades out; false when it is already being left.
    bool BeginLeaving();
    void FadeOut();
    // A scene that could not be loaded leaves the course as it was, its dialog open, ready to
    // be left again.
    void StayAfterAFailedLoad();

    bool isOpen = false;
    bool wasOpen = false;
    bool leaving = false;
    long long openedInFrame = -1;
    std::optional<ModalDialogType> shownDialog;
    std::unique_ptr<SceneLoadingHelper> sceneHelper;
    std::unique_ptr<MenuAnimationHelper> animationHelper;
    engine::Ref<InGameStateManager> inGameState;
    engine::Subscription onCourseClear;
};

}  // namespace game
