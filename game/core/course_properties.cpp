/*
 * Sets up a course scene and records it as the last one played. Awake creates the gameplay
 * systems, colours their background and splits the active scene's name into chapter and course
 * numbers. Start then relies on the courseId that Awake stored, which stays empty outside course
 * scenes.
 */
#include "game/core/course_properties.hpp"

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/global_constants.hpp"
#include "game/persistence/save_state.hpp"

namespace game {

ENGINE_COMPONENT(CourseProperties);

void CourseProperties::Reflect(engine::TypeBuilder<CourseProperties>& t) {
    t.Field("PAR", &CourseProperties::PAR)
        .Field("Map", &CourseProperties::Map)
        .Field("SecondStar", &CourseProperties::SecondStar)
        .Field("PlayIntro", &CourseProperties::PlayIntro)
        .Field("IntroObjects", &CourseProperties::IntroObjects)
        .Field("GameplaySystems", &CourseProperties::GameplaySystems)
        .Field("BackgroundColor", &CourseProperties::BackgroundColor)
        .Field("WallColor", &CourseProperties::WallColor);
}

bool CourseProperties::IsCourseScene(const std::string& sceneName) {
    return std::regex_match(sceneName, GlobalConstants::Courses::CourseNameRegex());
}

void CourseProperties::Awake() {
    if (GameplaySystems) {
        engine::GameObject& systems = engine::Instantiate(world(), *GameplaySystems);
        engine::Transform* background = systems.transform().Find("Background");
        engine::Renderer* renderer =
            background ? background->gameObject().GetComponent<engine::Renderer>() : nullptr;
        // A missing background is only logged, so the course numbers below are still read.
        if (renderer) {
            renderer->SetColor(BackgroundColor);
        } else {
            engine::Log::Error("The gameplay systems template has no child \"Background\" with a renderer",
                               this);
        }
    }
    const std::string& name = engine::Scenes(world()).activeSceneName();
    if (!IsCourseScene(name)) return;
    courseId = name.substr(std::char_traits<char>::length(GlobalConstants::Courses::CourseScenePrefix));
    // The name check guarantees digits on both sides of a single hyphen: "Scene-Course-12-3"
    // leaves "12-3", giving chapter 12 and course 3.
    size_t hyphen = courseId.find('-');
    chapterNumber = std::stoi(courseId.substr(0, hyphen));
    courseNumber = std::stoi(courseId.substr(hyphen + 1));
}

void CourseProperties::Start() {
    // Returning when the id is unchanged avoids writing the save again each time the same course
    // is restarted.
    if (courseId.empty() || !SaveState::Current || SaveState::Current->LastPlayedCourseId == courseId) return;
    SaveState::Current->LastPlayedCourseId = courseId;
    SaveState::Current->Save();
}

}  // namespace game
