/*
 * Leaves the course selection for another scene, one departure at a time. Both exits run through
 * one sequence, which raises `leaving`, starts the fades, waits and then asks for the scene. A
 * refused load undoes this state so that the player can choose again.
 */
#include "game/menus/course_select_menu.hpp"

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/selectable.hpp"
#include "game/core/global_constants.hpp"
#include "game/effects/background_music.hpp"
#include "game/flow/fade_controller.hpp"
#include "game/menus/course_info_menu.hpp"
#include "game/menus/course_list.hpp"

namespace game {

ENGINE_COMPONENT(CourseSelectMenu);

void CourseSelectMenu::Reflect(engine::TypeBuilder<CourseSelectMenu>& t) {
    t.Field("UnlockChapterSfx", &CourseSelectMenu::UnlockChapterSfx)
        .Field("RevealPathSfx", &CourseSelectMenu::RevealPathSfx)
        .Operation("ExitToMainMenu", &CourseSelectMenu::ExitToMainMenu);
}

void CourseSelectMenu::Start() {
    courseInfo = world().FindObjectOfType<CourseInfoMenu>();
}

void CourseSelectMenu::LateUpdate() {
    if (!input().GetButtonUp("Menu")) return;
    // Checked before the dialog itself: a dialog that closed on this same release already reports
    // itself closed, and without the flag the release would go on to leave the scene.
    if (WasCourseInfoOpen) {
        WasCourseInfoOpen = false;
        return;
    }
    if (!courseInfo || !courseInfo->IsOpen()) ExitToMainMenu();
}

void CourseSelectMenu::ExitToMainMenu() {
    if (!leaving) StartSequence(LeaveFor(GlobalConstants::Scenes::MainMenu));
}

void CourseSelectMenu::StartGame(int chapter, int level) {
    if (!leaving) StartSequence(LeaveFor(CourseList::CourseSceneName(chapter, level)));
}

void CourseSelectMenu::DisableAllButtons() {
    for (engine::Selectable* button : world().FindObjectsOfType<engine::Selectable>())
        if (button->enabled()) {
            // Only buttons that were enabled are recorded, so Stay() does not turn on one that was
            // off before, and a second call adds no duplicates.
            button->SetEnabled(false);
            disabledButtons.emplace_back(button);
        }
}

// The name is taken by value because it is still needed after the wait, when a caller's temporary
// string would be gone.
engine::Sequence CourseSelectMenu::LeaveFor(std::string sceneName) {
    leaving = true;
    if (auto* fade = world().FindObjectOfType<FadeController>()) fade->BeginFadeOut();
    if (auto* music = world().FindObjectOfType<BackgroundMusic>()) music->FadeOut();
    co_await engine::RealSeconds(Constants::SceneChangeDelay);
    if (!engine::Scenes(world()).LoadScene(sceneName)) Stay();
}

void CourseSelectMenu::Stay() {
    leaving = false;
    if (auto* music = world().FindObjectOfType<BackgroundMusic>()) music->FadeIn();
    for (engine::Ref<engine::Selectable>& button : disabledButtons)
        if (button) button->SetEnabled(true);
    disabledButtons.clear();
}

}  // namespace game
