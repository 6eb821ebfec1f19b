/*
 * Paints a course's achievements onto the star images among its children, each position tied to
 * one flag.
 */
#include "game/menus/course_stars.hpp"

#include <array>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"

namespace game {

ENGINE_COMPONENT(CourseStars);

void CourseStars::SetStars(Achievements achievements) {
    constexpr std::array<Achievements, 3> order = {
        Achievements::Star_CourseClear, Achievements::Star_Collectibles, Achievements::Star_TimeLimit};
    const auto& children = transform().children();
    // Stops at the shorter of the two lists, so missing children are tolerated and extra ones stay
    // untouched.
    for (size_t i = 0; i < order.size() && i < children.size(); ++i)
        if (auto* image = children[i]->gameObject().GetComponent<engine::Image>())
            image->Art = (achievements & order[i]) != Achievements::Nothing ? Filled : Empty;
}

}  // namespace game
