#pragma once
// One chapter's marker on the chapter map: its number, name (a localization key), theme
// colour, the stars that open it and the icons of its course buttons.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"

namespace game {

class Chapter : public engine::Component {
public:
    int Number = 1;
    // Not read by the game; kept for the content.
    int Progress = 0;
    int CourseCount = 6;
    std::string Name;
    engine::Color ThemeColor = engine::Color::White();
    int RequiredStars = 0;
    std::vector<engine::Svg> CourseIcons;

    static void Reflect(engine::TypeBuilder<Chapter>& t);
};

}  // namespace game
