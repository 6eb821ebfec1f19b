/*
 * Opens and closes the course's dialogs, saves the stars of a cleared course and carries out the
 * changes of scene. Opening goes through ShowModalDialog and closing through HideModalDialog,
 * which share the remembered dialog and leave game time and the HUD layer to the animation helper.
 * Restart, exit and next course all pass BeginLeaving, which lets one request through and refuses
 * others until a failed load clears its flag.
 */
#include "game/hud/in_game_menu.hpp"

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/global_constants.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/background_music.hpp"
#include "game/flow/fade_controller.hpp"
#include "game/persistence/save_state.hpp"

namespace game {

ENGINE_COMPONENT(InGameMenu);

void InGameMenu::Reflect(engine::TypeBuilder<InGameMenu>& t) {
    t.Operation("ShowMenu", &InGameMenu::ShowMenu)
        .Operation("HideMenu", &InGameMenu::HideMenu)
        .Operation("HideModalDialog", &InGameMenu::HideModalDialog)
        .Operation("RestartCourse", &InGameMenu::RestartCourse)
        .Operation("ExitToMainMenu", &InGameMenu::ExitToMainMenu)
        .Operation("NextCourse", &InGameMenu::NextCourse);
}

void InGameMenu::Start() {
    if (engine::GameObject* hud = world().FindWithTag("HUD"))
        if (engine::Transform* menu = hud->transform().Find("Menu")) menu->gameObject().SetActive(true);
    inGameState = world().FindObjectOfType<InGameStateManager>();
    // The helpers must exist before HideModalDialog below, which runs a sequence of the animation
    // helper.
    animationHelper = std::make_unique<MenuAnimationHelper>(world());
    sceneHelper = std::make_unique<SceneLoadingHelper>(world());
    // Begins the course with game time running and the modal layer out. No dialog has been shown
    // yet, so nothing is traced.
    HideModalDialog();
    onCourseClear =
        GlobalEvents::OnCourseClear.SubscribeScoped(this, &InGameMenu::GlobalEvents_OnCourseClear);
}

void InGameMenu::Update() {
    // The frame check drops the release that opened the dialog. Opened in frame 100, a release in
    // that frame does nothing, one in frame 140 sets wasOpen and one in frame 200 leaves. The
    // course-clear dialog does not set isOpen, so the button has no effect there.
    if (!isOpen || !input().GetButtonUp("Menu") || time().frameCount() == openedInFrame) return;
    if (wasOpen)
        ExitToMainMenu();
    else
        wasOpen = true;
}

void InGameMenu::ShowMenu() {
    isOpen = true;
    wasOpen = false;
    openedInFrame = time().frameCount();
    ShowModalDialog(ModalDialogType::GamePaused);
}

void InGameMenu::HideMenu() {
    isOpen = false;
    wasOpen = false;
    HideModalDialog();
}

void InGameMenu::ShowModalDialog(ModalDialogType dialog) {
    GlobalEvents::BroadCastModalDialogOpenedEvent(dialog);
    shownDialog = dialog;
    StartSequence(animationHelper->ShowModalDialog());
}

void InGameMenu::HideModalDialog() {
    // Closing again with no dialog remembered writes no second trace entry.
    if (shownDialog)
        if (engine::Trace* trace = world().trace())
            trace->Write({{"dialogClosed", engine::EnumName(*shownDialog)}});
    shownDialog.reset();
    StartSequence(animationHelper->HideModalDialog());
}

void InGameMenu::GlobalEvents_OnCourseClear() {
    // The stars are recorded before the dialog is announced; outside a course scene nothing is
    // saved but the dialog still opens.
    if (CourseProperties::IsCourseScene(engine::Scenes(world()).activeSceneName())) RecordStars();
    ShowModalDialog(ModalDialogType::CourseClear);
}

void InGameMenu::RecordStars() {
    if (!inGameState || !SaveState::Current) return;
    // The course id is the scene name without its prefix. A name shorter than the prefix would
    // make substr throw, so the caller's course scene check has to come first.
    const std::string courseId = engine::Scenes(world()).activeSceneName().substr(
        std::char_traits<char>::length(GlobalConstants::Courses::CourseScenePrefix));
    const auto* course = world().FindObjectOfType<CourseProperties>();
    const Achievements earned = inGameState->EarnedStars(course ? course->SecondStar : StarOptions::Candy);
    // Only earned stars are unlocked; one missed this time is left as the save state has it.
    for (Achievements star :
         {Achievements::Star_CourseClear, Achievements::Star_Collectibles, Achievements::Star_TimeLimit})
        if ((earned & star) != Achievements::Nothing) SaveState::Current->UnlockAchievement(courseId, star);
    SaveState::Current->Save();
}

void InGameMenu::RestartCourse() {
    if (BeginLeaving()) StartSequence(Restart());
}

void InGameMenu::ExitToMainMenu() {
    if (BeginLeaving()) StartSequence(Exit(GlobalConstants::Scenes::CourseSelect));
}

void InGameMenu::NextCourse() {
    const engine::SceneManager& scenes = engine::Scenes(world());
    const std::vector<std::string>& list = scenes.sceneList();
    // The search starts just after the active scene and skips scenes that are not courses. Adding
    // 1 before the cast matters: an index of -1 gives 0, not a huge unsigned number.
    for (size_t i = static_cast<size_t>(scenes.activeSceneIndex() + 1); i < list.size(); ++i)
        if (CourseProperties::IsCourseScene(list[i])) {
            if (BeginLeaving()) StartSequence(Exit(list[i]));
            return;
        }
    ExitToMainMenu();
}

bool InGameMenu::BeginLeaving() {
    // A second click or button release during the fade ends here, so the scene change is not
    // started twice.
    if (leaving) return false;
    leaving = true;
    if (auto* music = world().FindObjectOfType<BackgroundMusic>()) music->FadeOut();
    return true;
}

// The fade runs on the fade controller, not on this menu. In a scene without one, the scene still
// changes after the same wait.
void InGameMenu::FadeOut() {
    if (auto* fade = world().FindObjectOfType<FadeController>())
        fade->StartSequence(fade->BeginFade(0, 1, 0, FadeController::Constants::FadeSeconds));
}

engine::Sequence InGameMenu::Restart() {
    co_await engine::RealSeconds(Constants::RestartFadeDelay);
    FadeOut();
    co_await engine::RealSeconds(Constants::SceneChangeDelay);
    co_await sceneHelper->RestartScene();
    // Still here a frame later: the course could not be loaded again.
    StayAfterAFailedLoad();
}

// The name is taken by value because the sequence still needs it after the wait, when the caller's
// string may be gone.
engine::Sequence InGameMenu::Exit(std::string sceneName) {
    FadeOut();
    co_await engine::RealSeconds(Constants::SceneChangeDelay);
    if (!engine::Scenes(world()).LoadScene(sceneName)) StayAfterAFailedLoad();
}

void InGameMenu::StayAfterAFailedLoad() {
    // Without this, BeginLeaving would refuse each later try to leave the course.
    leaving = false;
    if (auto* music = world().FindObjectOfType<BackgroundMusic>()) music->FadeIn();
}

}  // namespace game
