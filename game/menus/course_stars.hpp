#pragma once
// The three stars on a course button: children 0, 1 and 2 are images showing, in order, the
// course clear, the second goal and the clear within par, each filled or empty.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "game/persistence/save_file.hpp"

namespace game {

class CourseStars : public engine::Component {
public:
    engine::Svg Empty;
    engine::Svg Filled;

    void SetStars(Achievements achievements);

    static void Reflect(engine::TypeBuilder<CourseStars>& t) {
        t.Field("Empty", &CourseStars::Empty).Field("Filled", &CourseStars::Filled);
    }
};

}  // namespace game
