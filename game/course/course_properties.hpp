#pragma once
// The course's authored settings and its identity, derived from the scene name
// (Scene-Course-3-7 is course 3-7). Every course scene holds exactly one.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

// The kind of a course's second star.
ENGINE_ENUM(StarOptions, Candy, Luggage, Astronauts, Race, Satellites);

class CourseProperties : public engine::Component {
public:
    int PAR = 0;
    std::shared_ptr<const engine::TextAsset> Map;
    StarOptions SecondStar = StarOptions::Candy;
    // Played by the background music when that has no clip of its own.
    engine::AudioClipRef Music;
    bool PlayIntro = false;
    std::vector<engine::Ref<engine::GameObject>> IntroObjects;
    engine::Template GameplaySystems;
    engine::Color BackgroundColor = engine::Color::White();
    engine::Color WallColor = engine::Color::Black();

    const std::string& CourseId() const { return courseId; }
    int ChapterNumber() const { return chapterNumber; }
    int CourseNumber() const { return courseNumber; }

    // Whether a scene name is a course scene's.
    static bool IsCourseScene(const std::string& sceneName);

    // Instantiates the gameplay systems and derives the identity. A chapter number too large
    // for an int is a content error naming the scene.
    void Awake() override;
    // Records the course as the last one played, saving when that changes.
    void Start() override;

    static void Reflect(engine::TypeBuilder<CourseProperties>& t);

private:
    std::string courseId;
    int chapterNumber = 0;
    int courseNumber = 0;
};

}  // namespace game
