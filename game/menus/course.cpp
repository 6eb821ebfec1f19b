/*
 * Carries a course button's actions to the scene's menus, looking each one up at the time of the
 * call. ShowInfo hands this button to the info dialog, which later calls PlayCourse on it.
 */
#include "game/menus/course.hpp"

#include "engine/core/world.hpp"
#include "game/menus/chapter_list.hpp"
#include "game/menus/course_info_menu.hpp"
#include "game/menus/course_list.hpp"
#include "game/menus/course_select_menu.hpp"

namespace game {

ENGINE_COMPONENT(Course);

namespace {
// A button knows only its own number, so the chapter comes from the course list, or is 0 without
// one.
int ChapterOf(const engine::World& world) {
    const auto* list = world.FindObjectOfType<CourseList>();
    return list ? list->Chapter : 0;
}
}  // namespace

void Course::ShowInfo() {
    if (auto* info = world().FindObjectOfType<CourseInfoMenu>()) info->ShowDialog(ChapterOf(world()), *this);
}

void Course::PlayCourse() {
    const int chapter = ChapterOf(world());
    if (auto* chapters = world().FindObjectOfType<ChapterList>()) {
        chapters->LastPlayedChapter = chapter;
        chapters->LastPlayedCourse = Number;
    }
    if (auto* menu = world().FindObjectOfType<CourseSelectMenu>()) {
        menu->DisableAllButtons();
        menu->StartGame(chapter, Number);
    }
}

}  // namespace game
