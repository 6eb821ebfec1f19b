/*
 * Turns the children of one object into the course row of a chapter. Refresh walks the active
 * children in order and counts only the buttons; that running index decides a button's scene name,
 * icon, pressability and visibility, and the width of a spacer. SetLastPlayed counts in the same
 * way, so both mean the same button by an index. The stars are looked up in the current save by
 * the Number of the Course instead.
 */
#include "game/menus/course_list.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/global_constants.hpp"
#include "game/menus/course.hpp"
#include "game/menus/course_stars.hpp"
#include "game/persistence/save_state.hpp"

namespace game {

ENGINE_COMPONENT(CourseList);

void CourseList::Reflect(engine::TypeBuilder<CourseList>& t) {
    t.Field("Chapter", &CourseList::Chapter, engine::Limits::NonNegative())
        .Field("Progress", &CourseList::Progress, engine::Limits::AtLeast(-1))
        .Field("Count", &CourseList::Count, engine::Limits::NonNegative())
        .Field("ThemeColor", &CourseList::ThemeColor)
        .Field("DefaultColor", &CourseList::DefaultColor)
        .Field("CourseIcons", &CourseList::CourseIcons)
        .Operation("Refresh", &CourseList::Refresh);
}

namespace {
// Spacers are told from buttons by name alone, so a renamed spacer would be counted as a button
// and shift the indices after it.
bool IsSpacer(const engine::GameObject& child) {
    return child.name() == CourseList::Constants::SpacerName;
}
}  // namespace

std::string CourseList::CourseSceneName(int chapter, int course) {
    return GlobalConstants::Courses::CourseScenePrefix + std::to_string(chapter) + "-" +
           std::to_string(course);
}

void CourseList::Start() {
    Refresh();
}

void CourseList::Refresh() {
    if (Chapter == 0) return;
    int index = 0;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        // An inactive child takes no index, so switching a button off moves the ones after it to
        // the previous course.
        if (!object.activeSelf()) continue;
        if (IsSpacer(object)) {
            // Here index is the number of buttons already passed. With Count 3, the spacer after
            // the second button sees 2 and keeps its width, while the one after the third sees 3
            // and collapses to 0.
            engine::EnsureRectTransform(object).SetWidth(index < Count ? Constants::SpacerWidth : 0);
            continue;
        }
        RefreshButton(object, index);
        ++index;
    }
    // This resets the selection to the first button, so a caller that wants another one selected
    // must call SetLastPlayed after Refresh.
    SetLastPlayed(0);
    ShowStars();
}

void CourseList::RefreshButton(engine::GameObject& button, int index) {
    const std::string scene = CourseSceneName(Chapter, index + 1);
    // Buttons from Count on stand for no course of the chapter, so their absent scenes are not
    // reported.
    const bool missing = index < Count && !engine::Scenes(world()).IsSceneInGame(scene);
    if (missing) engine::Log::Error("Missing course: " + scene);
    auto* widget = button.GetComponent<engine::Button>();
    if (!widget) return;
    if (engine::Transform* iconObject = button.transform().Find("Button"))
        if (auto* icon = iconObject->gameObject().GetComponent<engine::Image>()) {
            // With fewer icons than buttons, the remaining buttons keep the art they have.
            if (index < static_cast<int>(CourseIcons.size()))
                icon->Art = CourseIcons[static_cast<size_t>(index)];
            icon->SetColor(missing            ? Constants::MissingCourseColor
                           : ThemeColor.a > 0 ? ThemeColor
                                              : DefaultColor);
        }
    widget->SetInteractable(index <= Progress);
    if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetBool("Hidden", index >= Count);
}

// A number that matches no button, such as -1, clears the selection.
void CourseList::SetLastPlayed(int number) {
    int index = 0;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf() || IsSpacer(object)) continue;
        if (auto* animator = object.GetComponent<engine::Animator>())
            animator->SetBool("Selected", index == number);
        ++index;
    }
}

void CourseList::ShowStars() {
    if (!SaveState::Current) return;
    for (Course* course : gameObject().GetComponentsInChildren<Course>(true))
        if (auto* stars = course->gameObject().GetComponentInChildren<CourseStars>(true))
            stars->SetStars(SaveState::Current->GetAchievements(std::to_string(Chapter) + "-" +
                                                                std::to_string(course->Number)));
}

}  // namespace game
