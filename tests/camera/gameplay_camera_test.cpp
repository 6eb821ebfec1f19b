// The gameplay camera director: the mode it picks by itself and the zoom that goes with it,
// the still frame of a mode change, requests with and without lock, the course intro, and
// partners that go before it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/scene_manager.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/gameplay_camera_controller.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/slingshot.hpp"
#include "support/game_event_log.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using game::CameraMode;
using game::GameplayCameraController;
using nlohmann::json;
using testing_support::kFrame;

// The comet at the origin, the goal far to the right and two objects of interest; the camera
// director on the main camera. With playIntro the course tours the two objects first.
json CameraScene(bool playIntro) {
    return {{"objects",
             {{{"name", "Course"},
               {"components",
                {{{"type", "CourseProperties"},
                  {"PlayIntro", playIntro},
                  {"IntroObjects", {{{"ref", "moon"}}, {{"ref", "star"}}}}}}}},
              {{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}},
              {{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, 0, -10}},
               {"components",
                {{{"type", "Camera"}, {"OrthographicSize", 12}}, {{"type", "GameplayCameraController"}}}}},
              {{"template", "templates/comet.json"}, {"name", "Comet"}, {"position", {0, 0}}},
              {{"name", "Goal"}, {"tag", "Finish"}, {"position", {30, 0}}},
              {{"id", "moon"}, {"name", "Moon"}, {"position", {10, 8}}},
              {{"id", "star"}, {"name", "Star"}, {"position", {-12, 6}}}}}};
}

class GameplayCameraTest : public ::testing::Test {
protected:
    void Load(bool playIntro) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Camera", CameraScene(playIntro), "camera.json");
        camera = engine::Camera::main(t.world);
        director = camera->GetComponent<GameplayCameraController>();
        comet = t.world.Find("Comet");
        body = comet->GetComponent<engine::Rigidbody2D>();
        slingshot = comet->GetComponent<game::Slingshot>();
    }
    void Frame() {
        t.world.input().BeginFrame();
        t.world.RunFrame(kFrame);
    }
    void Seconds(double seconds) {
        double end = t.world.time().time() + seconds - 1e-9;
        while (t.world.time().time() < end)
            Frame();
    }
    Vec2 Pixel(Vec2 at) const {
        engine::Vec3 p = camera->WorldToScreenPoint({at.x, at.y, 0});
        return {p.x, p.y};
    }
    Vec2 CameraXY() const { return {camera->transform().position().x, camera->transform().position().y}; }
    // The orthographic size a zoom settles at on the 1280 x 720 headless display.
    static float SizeOnScreen(float zoom) { return zoom * 1.333f / (1280.0f / 720.0f); }

    testing_support::TestWorld t;
    testing_support::GameEventLog events{t.world};
    engine::Camera* camera = nullptr;
    GameplayCameraController* director = nullptr;
    engine::GameObject* comet = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::Slingshot* slingshot = nullptr;
};

TEST_F(GameplayCameraTest, TheAutomaticModeFollowsTheCometAtRestAimingAndInFlight) {
    Load(false);
    Seconds(12);  // past the 10 s transition of the first mode: the size has settled
    EXPECT_FALSE(director->IsPlayingIntro());
    EXPECT_EQ(director->Mode(), CameraMode::ShowPlayer);
    EXPECT_NEAR(camera->orthographicSize(), SizeOnScreen(16), 0.01f);

    // Aiming at full power zooms out to 16 + 6 x 4 = 40.
    t.world.input().BeginFrame();
    t.world.input().SetPointer(Pixel({0, 1}));
    t.world.input().Press("Tap");
    t.world.RunFrame(kFrame);
    t.world.input().SetPointer(Pixel({-30, 1}));
    Seconds(2);
    ASSERT_EQ(slingshot->LaunchForce, 4.0f);
    EXPECT_EQ(director->Mode(), CameraMode::ShowPlayer);
    EXPECT_NEAR(camera->orthographicSize(), SizeOnScreen(40), 0.01f);

    t.world.input().BeginFrame();
    t.world.input().Release("Tap");
    t.world.RunFrame(kFrame);
    ASSERT_EQ(events.launchForces.size(), 1u);

    // In flight (kept moving), the camera follows at zoom 15 and, once the transition is
    // over, sits on the comet.
    for (int i = 0; i < 11 * 60; ++i) {
        body->SetVelocity({4, 0});
        Frame();
    }
    EXPECT_EQ(director->Mode(), CameraMode::FollowPlayer);
    EXPECT_NEAR(camera->orthographicSize(), SizeOnScreen(15), 0.01f);
    EXPECT_NEAR(CameraXY().x, comet->transform().position().x, 1e-3f);
    EXPECT_NEAR(CameraXY().y, comet->transform().position().y, 1e-3f);
}

TEST_F(GameplayCameraTest, ARequestWithoutLockLastsOneFrameAndNeitherChangeMovesTheCamera) {
    Load(false);
    Seconds(1);  // early in the first transition: the size is still easing towards 12
    float sizeBefore = camera->orthographicSize();
    Frame();
    ASSERT_GT(std::abs(camera->orthographicSize() - sizeBefore), 1e-3f);

    game::GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode::ShowGoal, nullptr, false);
    Vec2 at = CameraXY();
    float size = camera->orthographicSize();
    Frame();
    EXPECT_EQ(director->Mode(), CameraMode::ShowGoal);
    EXPECT_EQ(CameraXY(), at);  // the goal is 30 units away, yet the camera stays
    EXPECT_EQ(camera->orthographicSize(), size);

    Frame();
    EXPECT_EQ(director->Mode(), CameraMode::ShowPlayer);
    EXPECT_EQ(CameraXY(), at);
    EXPECT_EQ(camera->orthographicSize(), size);

    Frame();  // the transition is under way again
    EXPECT_NE(camera->orthographicSize(), size);
}

TEST_F(GameplayCameraTest, EachChangeOfModeIsWrittenToTheTraceOnce) {
    testing_support::TempDir dir;
    std::vector<std::string> modes;
    Load(false);
    Seconds(0.5);  // past the course's first physics step, from which the comet counts as at rest
    {
        engine::Trace trace(dir.File("trace.jsonl"), t.world.time());
        t.world.SetTrace(&trace);
        Seconds(0.5);
        game::GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode::ShowGoal, nullptr, false);
        Seconds(0.5);
        t.world.SetTrace(nullptr);
    }
    std::ifstream in(dir.File("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json entry = nlohmann::json::parse(line);
        if (entry.contains("cameraMode")) modes.push_back(entry["cameraMode"].get<std::string>());
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"ShowGoal", "ShowPlayer"}));
}

TEST_F(GameplayCameraTest, ALockedRequestHoldsUntilAutoIsRequested) {
    Load(false);
    Seconds(1);
    engine::Transform& moon = t.world.Find("Moon")->transform();
    game::GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode::ShowObjectOfInterest, &moon, true);
    Seconds(16);  // past the 15 s transition of the mode
    EXPECT_EQ(director->Mode(), CameraMode::ShowObjectOfInterest);
    EXPECT_EQ(director->ObjectOfInterest(), &moon);
    EXPECT_NEAR(CameraXY().x, 10, 1e-3f);
    EXPECT_NEAR(CameraXY().y, 8, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize(), SizeOnScreen(22), 0.01f);

    // The camera shows something else: the comet cannot be aimed.
    t.world.input().BeginFrame();
    t.world.input().SetPointer(Pixel({10, 9}));
    t.world.input().Press("Tap");
    t.world.RunFrame(kFrame);
    EXPECT_EQ(events.aimStarts, 0);
    t.world.input().BeginFrame();
    t.world.input().Release("Tap");
    t.world.RunFrame(kFrame);

    game::GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode::Auto, nullptr, false);
    Frame();
    EXPECT_EQ(director->Mode(), CameraMode::ShowPlayer);
}

TEST_F(GameplayCameraTest, TheIntroShowsTheCometEachObjectThenTheGoal) {
    Load(true);
    engine::Transform* moon = &t.world.Find("Moon")->transform();
    engine::Transform* star = &t.world.Find("Star")->transform();
    struct Sample {
        double at;  // seconds of game time
        CameraMode mode;
        engine::Transform* object;
    };
    // Each sample a few frames away from a boundary, so frame rounding cannot move it.
    const Sample samples[] = {
        {0.5, CameraMode::ShowPlayer, nullptr},        {5.9, CameraMode::ShowPlayer, nullptr},
        {6.1, CameraMode::ShowObjectOfInterest, moon}, {8.9, CameraMode::ShowObjectOfInterest, moon},
        {9.1, CameraMode::ShowObjectOfInterest, star}, {11.9, CameraMode::ShowObjectOfInterest, star},
        {12.1, CameraMode::ShowGoal, nullptr},         {17.9, CameraMode::ShowGoal, nullptr},
        {18.1, CameraMode::ShowPlayer, nullptr}};
    for (const Sample& s : samples) {
        Seconds(s.at - t.world.time().time());
        SCOPED_TRACE(s.at);
        EXPECT_EQ(director->Mode(), s.mode);
        if (s.object) {
            EXPECT_EQ(director->ObjectOfInterest(), s.object);
        }
        EXPECT_EQ(director->IsPlayingIntro(), s.at < 18);
    }
}

TEST_F(GameplayCameraTest, AShakeShrinksWithItsRemainingTimeAndWaitsWhileThePauseLasts) {
    Load(false);
    Seconds(11);  // the transition is over: the camera sits on its target every frame
    ASSERT_NEAR(glm::length(CameraXY()), 0.0f, 1e-4f);

    game::GlobalEvents::BroadcastScreenShakeEvent(20, 0.22f);
    Frame();
    Vec2 offset = CameraXY();
    EXPECT_GT(glm::length(offset), 0.0f);
    EXPECT_LE(std::abs(offset.x), 4.4f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 4.4f + 1e-4f);

    // Paused, the camera holds still and the shake does not run down.
    t.world.time().SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(CameraXY(), offset);
    t.world.time().SetTimeScale(1);
    Frame();
    EXPECT_GT(glm::length(CameraXY()), 0.0f);  // still shaking after a second of pause

    Seconds(0.25);  // the rest of the 0.22 s has passed: back on the comet
    EXPECT_NEAR(glm::length(CameraXY()), 0.0f, 1e-4f);
}

struct ZoomCase {
    const char* name;
    float zoom;
    float aspect;
    float size;
};

class OrthographicSizeTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(OrthographicSizeTest, KeepsTheWidthOfAFourByThreeScreen) {
    const ZoomCase& c = GetParam();
    EXPECT_NEAR(GameplayCameraController::OrthographicSizeFor(c.zoom, c.aspect), c.size, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, OrthographicSizeTest,
                         ::testing::Values(ZoomCase{"four by three", 15, 4.0f / 3.0f, 15},
                                           ZoomCase{"sixteen by nine", 15, 16.0f / 9.0f, 11.25f},
                                           ZoomCase{"twenty one by nine", 15, 21.0f / 9.0f, 8.57f}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(GameplayCameraTest, TheCometDestroyedMidCourseLeavesTheDirectorLookingAtTheOrigin) {
    Load(false);
    Seconds(1);
    comet->transform().SetPosition({4, 3, 0});
    t.world.Destroy(*comet);
    Seconds(11);  // past the 10 s transition: the followed comet is gone
    EXPECT_EQ(director->Mode(), CameraMode::ShowPlayer);
    EXPECT_NEAR(CameraXY().x, 0, 1e-3f);
    EXPECT_NEAR(CameraXY().y, 0, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize(), SizeOnScreen(16), 0.01f);
}

}  // namespace
