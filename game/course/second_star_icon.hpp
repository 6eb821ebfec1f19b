#pragma once
// The icon of a course's second goal, among the five a dialog authors (one per kind of star).

#include "engine/render/svg_asset.hpp"
#include "game/course/course_properties.hpp"

namespace game {

inline const engine::Svg& IconOfSecondStar(StarOptions secondStar, const engine::Svg& candy,
                                           const engine::Svg& suitcase, const engine::Svg& astronaut,
                                           const engine::Svg& race, const engine::Svg& satellite) {
    switch (secondStar) {
        case StarOptions::Luggage:
            return suitcase;
        case StarOptions::Astronauts:
            return astronaut;
        case StarOptions::Race:
            return race;
        case StarOptions::Satellites:
            return satellite;
        default:
            return candy;
    }
}

}  // namespace game
