#pragma once
// The course info dialog: the course's name, a thumbnail of its minimap, the icon of its second
// goal, the stars earned so far and the play button. A course without a minimap file shows
// MissingIcon instead of the stars and cannot be played from here. "Menu" closes the dialog.
// Its animator's bool "Show" brings the dialog in and out.

#include <memory>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "game/course/course_properties.hpp"
#include "game/persistence/save_file.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Course;
class CourseMinimap;

class CourseInfoMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::Text> Title;
    // Parent of the star images "1" (course clear), "2" (second goal) and "3" (within par).
    engine::Ref<engine::Transform> Stars;
    engine::Svg FilledStar;
    engine::Svg EmptyStar;
    engine::Svg CandyIcon;
    engine::Svg SuitcaseIcon;
    engine::Svg AstronautIcon;
    engine::Svg RaceIcon;
    engine::Svg SatelliteIcon;
    engine::Ref<CourseMinimap> Thumbnail;
    engine::Ref<engine::Image> SecondStarIcon;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::GameObject> MissingIcon;
    engine::Color StarColor = engine::Color::White();
    // Each named "Map-<chapter>-<course>".
    std::vector<std::shared_ptr<const engine::TextAsset>> Minimaps;

    bool IsOpen() const { return isOpen; }

    void ShowDialog(int chapter, Course& course);
    void CloseDialog();
    // Plays the course shown.
    void StartGame();

    void Update() override;

    static void Reflect(engine::TypeBuilder<CourseInfoMenu>& t);

private:
    std::shared_ptr<const engine::TextAsset> MinimapOf(int chapter, int course) const;
    const engine::Svg& IconOf(StarOptions secondStar) const;
    void ShowStars(Achievements achievements);
    void SetShow(bool show);

    bool isOpen = false;
    engine::Ref<Course> course;
};

}  // namespace game
