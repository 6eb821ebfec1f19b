/*
 * Fills and shows the dialog for one course. ShowDialog remembers the course, then sets the title,
 * minimap, second star icon and stars before the animator shows the panel; StartGame plays the
 * remembered course. Whether a minimap asset exists for the course decides if it can be played at
 * all: without one the play button, stars and goal icon give way to the missing icon.
 */
#include "game/menus/course_info_menu.hpp"

#include <string>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/course/second_star_icon.hpp"
#include "game/menus/course.hpp"
#include "game/menus/course_minimap.hpp"
#include "game/menus/course_select_menu.hpp"
#include "game/persistence/save_state.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(CourseInfoMenu);

void CourseInfoMenu::Reflect(engine::TypeBuilder<CourseInfoMenu>& t) {
    t.Field("Menu", &CourseInfoMenu::Menu)
        .Field("Title", &CourseInfoMenu::Title)
        .Field("Stars", &CourseInfoMenu::Stars)
        .Field("FilledStar", &CourseInfoMenu::FilledStar)
        .Field("EmptyStar", &CourseInfoMenu::EmptyStar)
        .Field("CandyIcon", &CourseInfoMenu::CandyIcon)
        .Field("SuitcaseIcon", &CourseInfoMenu::SuitcaseIcon)
        .Field("AstronautIcon", &CourseInfoMenu::AstronautIcon)
        .Field("RaceIcon", &CourseInfoMenu::RaceIcon)
        .Field("SatelliteIcon", &CourseInfoMenu::SatelliteIcon)
        .Field("Thumbnail", &CourseInfoMenu::Thumbnail)
        .Field("SecondStarIcon", &CourseInfoMenu::SecondStarIcon)
        .Field("PlayButton", &CourseInfoMenu::PlayButton)
        .Field("MissingIcon", &CourseInfoMenu::MissingIcon)
        .Field("StarColor", &CourseInfoMenu::StarColor)
        .Field("Minimaps", &CourseInfoMenu::Minimaps)
        .Operation("CloseDialog", &CourseInfoMenu::CloseDialog)
        .Operation("StartGame", &CourseInfoMenu::StartGame);
}

void CourseInfoMenu::Update() {
    // The isOpen test keeps the button from running CloseDialog, and so setting the course select
    // menu's flag, while the dialog is closed.
    if (isOpen && input().GetButtonUp("Menu")) CloseDialog();
}

void CourseInfoMenu::ShowDialog(int chapter, Course& shown) {
    course = &shown;
    isOpen = true;
    // The panel may have been placed anywhere off screen: it shows in the middle of its parent.
    if (Menu) engine::EnsureRectTransform(*Menu).SetAnchoredPosition({0, 0});
    if (auto* texts = world().FindObjectOfType<TextAssetManager>(); texts && Title)
        Title->SetText(texts->GetCourseName(chapter, shown.Number));
    // Achievements are looked up by an id such as "2-5" for course 5 of chapter 2. Without a save
    // state every star shows empty.
    const Achievements achievements = SaveState::Current
                                          ? SaveState::Current->GetAchievements(
                                                std::to_string(chapter) + "-" + std::to_string(shown.Number))
                                          : Achievements::Nothing;
    std::shared_ptr<const engine::TextAsset> minimap = MinimapOf(chapter, shown.Number);
    // Also called with null when no minimap was found. It must come before DataFile is read below,
    // so that the second star belongs to this course and not to the one shown before.
    if (Thumbnail) Thumbnail->LoadMinimapFile(minimap);
    const bool found = minimap != nullptr;
    if (PlayButton) PlayButton->gameObject().SetActive(found);
    // Scale 0 hides the stars while their object stays active.
    if (Stars) Stars->SetLocalScale(found ? 1.0f : 0.0f);
    if (MissingIcon) MissingIcon->SetActive(!found);
    // The goal of a course still to come is not known either.
    if (SecondStarIcon) SecondStarIcon->gameObject().SetActive(found);
    if (found) {
        const MinimapFile* file = Thumbnail ? Thumbnail->DataFile() : nullptr;
        // Candy stands in when there is no thumbnail or it has no data.
        if (SecondStarIcon) SecondStarIcon->Art = IconOf(file ? file->SecondStar : StarOptions::Candy);
        ShowStars(achievements);
    }
    SetShow(true);
}

void CourseInfoMenu::CloseDialog() {
    isOpen = false;
    // The flag is set on closing, whether the close came from the Menu button or from the
    // CloseDialog operation.
    if (auto* menu = world().FindObjectOfType<CourseSelectMenu>()) menu->WasCourseInfoOpen = true;
    SetShow(false);
}

void CourseInfoMenu::StartGame() {
    if (course) course->PlayCourse();
}

// Compares whole names, so course 5 of chapter 2 needs an asset named exactly "Map-2-5". Empty
// entries are skipped, and null tells ShowDialog that the course is missing.
std::shared_ptr<const engine::TextAsset> CourseInfoMenu::MinimapOf(int chapter, int courseNumber) const {
    const std::string name = "Map-" + std::to_string(chapter) + "-" + std::to_string(courseNumber);
    for (const auto& minimap : Minimaps)
        if (minimap && minimap->name == name) return minimap;
    return nullptr;
}

const engine::Svg& CourseInfoMenu::IconOf(StarOptions secondStar) const {
    return IconOfSecondStar(secondStar, CandyIcon, SuitcaseIcon, AstronautIcon, RaceIcon, SatelliteIcon);
}

// Maps each child to an achievement flag by its object name, so the order of the children does not
// matter but their names do. With the course clear and time limit flags set, "1" and "3" are
// filled and "2" is empty.
void CourseInfoMenu::ShowStars(Achievements achievements) {
    if (!Stars) return;
    for (engine::Transform* child : Stars->children()) {
        const std::string_view name = child->gameObject().name();
        const Achievements flag = name == "1"   ? Achievements::Star_CourseClear
                                  : name == "2" ? Achievements::Star_Collectibles
                                  : name == "3" ? Achievements::Star_TimeLimit
                                                : Achievements::Nothing;
        auto* image = child->gameObject().GetComponent<engine::Image>();
        if (!image) continue;
        const bool filled = flag != Achievements::Nothing && (achievements & flag) != Achievements::Nothing;
        image->Art = filled ? FilledStar : EmptyStar;
        // Both branches set art and colour, because the same images serve one course after another
        // and would otherwise keep the previous look.
        image->SetColor(filled ? StarColor : engine::Color::White());
    }
}

void CourseInfoMenu::SetShow(bool show) {
    // Only switches the animator's "Show" bool; without an animator the call does nothing.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Show", show);
}

}  // namespace game
