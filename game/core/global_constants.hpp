#pragma once
// Constants shared across subsystems.

#include <regex>

namespace game::GlobalConstants {

struct Courses {
    // A course scene's name: chapter number of one or more digits, course number of one digit.
    static const std::regex& CourseNameRegex() {
        static const std::regex regex("^Scene-Course-[0-9]+-[0-9]$");
        return regex;
    }
    static constexpr const char* CourseScenePrefix = "Scene-Course-";
};

struct Physics {
    static constexpr float GravitationalConstant = 17.0f;
    // The most mass a gravity source or a pulled body is authored with (mass units): every pull
    // between two of them stays a finite force.
    static constexpr float MaxMass = 1e6f;
};

struct Scenes {
    static constexpr const char* MainMenu = "Scene-MainMenu";
    static constexpr const char* CourseSelect = "Scene-CourseSelect";
    static constexpr const char* LoadingScreen = "Scene-LoadingScreen";
};

}  // namespace game::GlobalConstants
