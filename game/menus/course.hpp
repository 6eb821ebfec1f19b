#pragma once
// One course button of the course list: its number within the chapter. Pressing it opens the
// course info dialog; the dialog's play button plays it.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class Course : public engine::Component {
public:
    // From 1.
    int Number = 1;

    // Opens the course info dialog on this course.
    void ShowInfo();
    // Records the course as the last played on the chapter map, disables every button of the
    // scene and starts the course.
    void PlayCourse();

    static void Reflect(engine::TypeBuilder<Course>& t) {
        t.Field("Number", &Course::Number, engine::Limits::AtLeast(1))
            .Operation("ShowInfo", &Course::ShowInfo)
            .Operation("PlayCourse", &Course::PlayCourse);
    }
};

}  // namespace game
