#pragma once
// The row of course buttons of the selected chapter. Its children are the course buttons (each
// with a Course, a button, an animator with the bools "Hidden" and "Selected", a child "Button"
// with the icon image and CourseStars below it) and spacers named "Spacer". Refresh gives the
// buttons the chapter's icons and colour, the stars earned, which can be pressed (index up to
// Progress) and which are hidden (beyond Count); a course whose scene is not part of the game
// is greyed and logged as "Missing course: <scene>".

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"

namespace game {

class CourseList : public engine::Component {
public:
    struct Constants {
        static constexpr const char* SpacerName = "Spacer";
        // Canvas units: the width of a spacer between two courses of the chapter.
        static constexpr float SpacerWidth = 30;
        static constexpr engine::Color MissingCourseColor{0.9f, 0.9f, 0.9f, 1};
    };

    // The selected chapter; 0 leaves the list as authored.
    int Chapter = 0;
    // Buttons with an index (from 0) up to this can be pressed; -1: none.
    int Progress = 1;
    int Count = 5;
    // Colour of the icons when its alpha is above 0; DefaultColor otherwise.
    engine::Color ThemeColor{0, 0, 0, 0};
    engine::Color DefaultColor = engine::Color::White();
    std::vector<engine::Svg> CourseIcons;

    void Refresh();
    // Marks the button of that index (from 0) as selected.
    void SetLastPlayed(int number);
    // "Scene-Course-<chapter>-<course>".
    static std::string CourseSceneName(int chapter, int course);

    void Start() override;

    static void Reflect(engine::TypeBuilder<CourseList>& t);

private:
    void RefreshButton(engine::GameObject& button, int index);
    void ShowStars();
};

}  // namespace game
