// Each course as a player meets it: the goal is clear of everything the
// comet could rest on within sight of its disc, the intro shows the goal before the first
// shot, the walls frame what the camera shows, and the course's music plays; the chapter's
// courses take turns with the music loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/camera/gameplay_camera_controller.hpp"
#include "game/course/course_properties.hpp"
#include "game/effects/background_music.hpp"
#include "game/persistence/settings.hpp"
#include "game/physics/gravity_source.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;

Vec2 XY(const engine::Vec3& v) {
    return {v.x, v.y};
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
    return glm::length(p - (a + ab * t));
}

// The course's walls' bounding box, as the camera's course view takes it: the widest wall.
struct Box {
    Vec2 low{0}, high{0};
};

Box WallBounds(engine::World& world) {
    Box widest;
    for (auto* wall : world.FindGameObjectsWithTag("Wall")) {
        auto* edge = wall->GetComponent<engine::EdgeCollider2D>();
        if (!edge || edge->points().empty()) continue;
        Box box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (Vec2 p : edge->points()) {
            Vec2 at = XY(wall->transform().TransformPoint({p, 0}));
            box.low = glm::min(box.low, at);
            box.high = glm::max(box.high, at);
        }
        if (box.high.x - box.low.x > widest.high.x - widest.low.x) widest = box;
    }
    return widest;
}

// The share of the main camera's view that lies outside the box.
float ShareOfViewOutside(engine::World& world, const Box& box) {
    engine::Camera* camera = engine::Camera::main(world);
    Vec2 low = XY(camera->ViewportToWorldPoint({0, 0, 0})),
         high = XY(camera->ViewportToWorldPoint({1, 1, 0}));
    Vec2 insideLow = glm::max(low, box.low), insideHigh = glm::min(high, box.high);
    Vec2 inside = glm::max(insideHigh - insideLow, Vec2(0));
    Vec2 view = high - low;
    return 1 - inside.x * inside.y / (view.x * view.y);
}

class CourseContentTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::Scenes(t.world).LoadSceneNow(GetParam());
        goal = t.world.FindWithTag("Finish");
        comet = t.world.FindWithTag("Player");
        ASSERT_TRUE(goal && comet);
    }
    // The goal's drawn radius: its largest art.
    float DrawnRadius() const {
        float radius = 0;
        for (auto* art : goal->transform().children())
            if (auto* svg = art->gameObject().GetComponent<engine::SvgRenderer>())
                radius = std::max(radius, std::max(svg->Size.x, svg->Size.y) / 2);
        return radius;
    }

    testing_support::TempDataFolder data;
    testing_support::TestWorld t;
    engine::GameObject* goal = nullptr;
    engine::GameObject* comet = nullptr;
};

TEST_P(CourseContentTest, NothingTheCometRestsOnComesWithinTheGoalsDiscPlusTheComet) {
    float clearance = DrawnRadius() + comet->GetComponent<engine::CircleCollider2D>()->radius();
    ASSERT_GT(clearance, 1);
    Vec2 at = XY(goal->transform().position());
    for (auto* source : t.world.FindObjectsOfType<game::GravitySource>()) {
        auto* planet = source->GetComponent<engine::CircleCollider2D>();
        if (!planet) continue;  // the goal's own pull
        float gap = glm::length(at - XY(source->transform().position())) - planet->radius();
        EXPECT_GT(gap, clearance) << source->gameObject().name();
    }
    for (auto* wall : t.world.FindGameObjectsWithTag("Wall")) {
        auto* edge = wall->GetComponent<engine::EdgeCollider2D>();
        ASSERT_TRUE(edge);
        const auto& points = edge->points();
        for (size_t i = 1; i < points.size(); ++i) {
            Vec2 a = XY(wall->transform().TransformPoint({points[i - 1], 0}));
            Vec2 b = XY(wall->transform().TransformPoint({points[i], 0}));
            EXPECT_GT(DistanceToSegment(at, a, b), clearance) << wall->name() << " segment " << i;
        }
    }
}

TEST_P(CourseContentTest, TheIntroShowsTheWholeGoalBeforeTheFirstShot) {
    auto* director = t.world.FindObjectOfType<game::GameplayCameraController>();
    ASSERT_TRUE(director);
    float radius = DrawnRadius();
    double goalInView = 0;
    t.Frames(1);
    ASSERT_TRUE(director->IsPlayingIntro());
    while (director->IsPlayingIntro() && t.world.time().time() < 60) {
        t.Frames(1);
        engine::Camera* camera = engine::Camera::main(t.world);
        engine::Vec3 centre = goal->transform().position();
        engine::Vec3 low = camera->WorldToViewportPoint(centre - engine::Vec3(radius, radius, 0));
        engine::Vec3 high = camera->WorldToViewportPoint(centre + engine::Vec3(radius, radius, 0));
        if (low.x >= 0 && low.y >= 0 && high.x <= 1 && high.y <= 1) goalInView += testing_support::kFrame;
    }
    EXPECT_FALSE(director->IsPlayingIntro());
    EXPECT_GE(goalInView, 3.0) << "seconds the whole goal was on screen during the intro";
}

// The view at the end of the intro, on the goal, and once the camera has settled back on the
// comet at rest: empty space beyond the walls may show at the edges, not fill the screen.
TEST_P(CourseContentTest, TheWallsFrameTheGoalsViewAndTheStartsView) {
    constexpr float kMostOutside = 0.2f;
    auto* director = t.world.FindObjectOfType<game::GameplayCameraController>();
    ASSERT_TRUE(director);
    Box walls = WallBounds(t.world);
    t.Frames(1);
    while (director->IsPlayingIntro() && t.world.time().time() < 60)
        t.Frames(1);
    EXPECT_LE(ShareOfViewOutside(t.world, walls), kMostOutside) << "on the goal";
    t.Seconds(4);
    EXPECT_LE(ShareOfViewOutside(t.world, walls), kMostOutside) << "on the comet at the start";
}

TEST_P(CourseContentTest, TheCoursesMusicFadesInOnTheMainCamera) {
    t.Seconds(2.5);
    auto* course = t.world.FindObjectOfType<game::CourseProperties>();
    auto* source = engine::Camera::main(t.world)->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(course->Music);
    EXPECT_EQ(source->Clip, course->Music);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop);
    ASSERT_TRUE(game::Settings::Current);
    EXPECT_FLOAT_EQ(source->Volume, game::BackgroundMusic::Constants::MusicVolumeShare *
                                        game::Settings::Current->MusicVolume);
}

const std::vector<std::string> kFirstChapter = {"Scene-Course-1-1", "Scene-Course-1-2", "Scene-Course-1-3",
                                                "Scene-Course-1-4", "Scene-Course-1-5"};
const std::vector<std::string> kSecondChapter = {"Scene-Course-2-1", "Scene-Course-2-2", "Scene-Course-2-3",
                                                 "Scene-Course-2-4"};

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(FirstChapter, CourseContentTest, ::testing::ValuesIn(kFirstChapter), TestName);
INSTANTIATE_TEST_SUITE_P(SecondChapter, CourseContentTest, ::testing::ValuesIn(kSecondChapter), TestName);

std::vector<std::string> MusicLoops(const std::vector<std::string>& chapter) {
    testing_support::TempDataFolder data;
    std::vector<std::string> loops;
    for (const std::string& scene : chapter) {
        testing_support::TestWorld t;
        engine::Scenes(t.world).LoadSceneNow(scene);
        auto* course = t.world.FindObjectOfType<game::CourseProperties>();
        EXPECT_TRUE(course && course->Music) << scene;
        loops.push_back(course && course->Music ? course->Music->name : "");
    }
    return loops;
}

// Every loop plays somewhere in the chapter, and no course plays the loop of the one before.
TEST(FirstChapterMusicTest, TheCoursesTakeTurnsWithEveryMusicLoop) {
    std::vector<std::string> loops = MusicLoops(kFirstChapter);
    for (size_t i = 1; i < loops.size(); ++i)
        EXPECT_NE(loops[i], loops[i - 1]) << kFirstChapter[i];
    EXPECT_EQ(std::set<std::string>(loops.begin(), loops.end()),
              (std::set<std::string>{"music_course_a", "music_course_b", "music_course_c"}));
}

// The second chapter opens on another loop than the first chapter's last course, and its
// courses take turns.
TEST(SecondChapterMusicTest, TheCoursesTakeTurnsFromTheFirstChaptersLastLoop) {
    std::vector<std::string> loops = MusicLoops({kFirstChapter.back()});
    for (const std::string& loop : MusicLoops(kSecondChapter))
        loops.push_back(loop);
    for (size_t i = 1; i < loops.size(); ++i)
        EXPECT_NE(loops[i], loops[i - 1]) << kSecondChapter[i - 1];
}

}  // namespace
