/*
 * Prepares a course from its authored values and its scene name. Awake creates the gameplay
 * systems and tints their background, then derives courseId and both numbers from the active
 * scene's name, with ParseNumber turning an oversized number into a content error. Start runs on
 * the result: it saves courseId as the last played course, and does nothing when Awake found no
 * course scene.
 */
#include "game/course/course_properties.hpp"

#include <charconv>
#include <limits>
#include <string_view>

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/json/content_error.hpp"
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
        .Field("Music", &CourseProperties::Music)
        .Field("PlayIntro", &CourseProperties::PlayIntro)
        .Field("IntroObjects", &CourseProperties::IntroObjects)
        .Field("GameplaySystems", &CourseProperties::GameplaySystems)
        .Field("BackgroundColor", &CourseProperties::BackgroundColor)
        .Field("WallColor", &CourseProperties::WallColor);
}

namespace {
// The decimal digits of a number in a course scene's name; one too large for an int is a
// content error naming the scene.
int ParseNumber(const std::string& sceneName, const char* what, std::string_view digits) {
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The caller passes only digits, since the scene name has already matched the pattern, so a
    // failure here means overflow: 2147483647 is accepted where int has 32 bits, and 2147483648
    // throws. The end check also rejects text that was only partly read.
    if (error != std::errc() || end != digits.data() + digits.size())
        throw engine::ContentError(sceneName, "",
                                   std::string("the ") + what + " number " + std::string(digits) +
                                       " is larger than a course can have (" +
                                       std::to_string(std::numeric_limits<int>::max()) + ")");
    return number;
}
}  // namespace

bool CourseProperties::IsCourseScene(const std::string& sceneName) {
    return std::regex_match(sceneName, GlobalConstants::Courses::CourseNameRegex());
}

void CourseProperties::Awake() {
    if (GameplaySystems) {
        engine::GameObject& systems = engine::Instantiate(world(), *GameplaySystems);
        engine::Transform* background = systems.transform().Find("Background");
        engine::Renderer* renderer =
            background ? background->gameObject().GetComponent<engine::Renderer>() : nullptr;
        if (renderer) {
            renderer->SetColor(BackgroundColor);
        } else {
            // The error does not stop Awake; the course keeps its systems, and its numbers are
            // still read.
            engine::Log::Error("The gameplay systems template has no child \"Background\" with a renderer",
                               this);
        }
    }
    const std::string& name = engine::Scenes(world()).activeSceneName();
    // Must come before the parsing: the steps below count on the prefix, the hyphen and the digits
    // being there.
    if (!IsCourseScene(name)) return;
    courseId = name.substr(std::char_traits<char>::length(GlobalConstants::Courses::CourseScenePrefix));
    size_t hyphen = courseId.find('-');
    // For "Scene-Course-12-3" courseId is "12-3" and hyphen is 2, so the views cover "12" and "3".
    // They point into courseId, which must not change while they are parsed.
    chapterNumber = ParseNumber(name, "chapter", std::string_view(courseId).substr(0, hyphen));
    courseNumber = ParseNumber(name, "course", std::string_view(courseId).substr(hyphen + 1));
}

void CourseProperties::Start() {
    // Without a current save there is nothing to update, and an unchanged id needs no new write.
    if (courseId.empty() || !SaveState::Current || SaveState::Current->LastPlayedCourseId == courseId) return;
    SaveState::Current->LastPlayedCourseId = courseId;
    SaveState::Current->Save();
}

}  // namespace game
