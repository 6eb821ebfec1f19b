/*
 * Registers a chapter marker's data for content, with Number held to at least 1 and CourseCount to
 * no less than zero; the chapter list reads the marker.
 */
#include "game/menus/chapter.hpp"

namespace game {

ENGINE_COMPONENT(Chapter);

void Chapter::Reflect(engine::TypeBuilder<Chapter>& t) {
    t.Field("Number", &Chapter::Number, engine::Limits::AtLeast(1))
        .Field("Progress", &Chapter::Progress)
        .Field("CourseCount", &Chapter::CourseCount, engine::Limits::NonNegative())
        .Field("Name", &Chapter::Name)
        .Field("ThemeColor", &Chapter::ThemeColor)
        .Field("RequiredStars", &Chapter::RequiredStars)
        .Field("CourseIcons", &Chapter::CourseIcons);
}

}  // namespace game
