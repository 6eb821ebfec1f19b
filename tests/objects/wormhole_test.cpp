// The goal wormhole: its pull, brake and swallow thresholds, the course clear four seconds
// after the comet is swallowed with the music fading out, the launcher of a swallowed body
// switched off, and the turn handed back after the opponent is swallowed.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/core/launcher.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/objects/wormhole.hpp"
#include "support/game_event_log.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using game::CameraMode;
using game::Team;
using nlohmann::json;

// A free body of mass 1 with no damping, so one physics step changes its velocity by
// exactly the wormhole's brake and pull.
json Body(const char* name, const char* tag, Vec2 at) {
    return {{"name", name},
            {"tag", tag},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"Mass", 1}, {"LinearDamping", 0}, {"AngularDamping", 0}},
              {{"type", "CircleCollider2D"}, {"Radius", 0.05}}}}};
}

// The wormhole alone at the origin (no gravity source, no effects), the comet and, in a race,
// the opponent; the music plays on the main camera.
json WormholeScene(Vec2 comet, std::optional<Vec2> rocky = std::nullopt) {
    json objects = {{{"name", "State"},
                     {"components", {{{"type", "InGameStateManager"}}, {{"type", "BackgroundMusic"}}}}},
                    {{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"components", {{{"type", "Camera"}}, {{"type", "AudioSource"}}}}},
                    {{"name", "Wormhole"}, {"tag", "Finish"}, {"components", {{{"type", "Wormhole"}}}}},
                    Body("Comet", "Player", comet)};
    if (rocky) objects.push_back(Body("Rocky", "AI", *rocky));
    return {{"objects", objects}};
}

// Stands for either side's launcher.
class TestLauncher : public game::Launcher {};

class WormholeTest : public ::testing::Test {
protected:
    void Load(Vec2 comet, std::optional<Vec2> rocky = std::nullopt) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Wormhole", WormholeScene(comet, rocky), "wormhole.json");
        cometBody = t.world.Find("Comet")->GetComponent<engine::Rigidbody2D>();
        if (rocky) rockyBody = t.world.Find("Rocky")->GetComponent<engine::Rigidbody2D>();
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        t.Frames(1, 0);  // starts everything without a physics step
    }
    static bool Swallowed(const engine::Rigidbody2D& body) {
        return body.isKinematic() && body.transform().localScale().x == 0;
    }
    // Runs frames until the body is swallowed; returns the game time of the frame it happened.
    double FramesUntilSwallowed(const engine::Rigidbody2D& body, double maxSeconds) {
        double end = t.world.time().time() + maxSeconds;
        while (!Swallowed(body) && t.world.time().time() < end)
            t.Frames(1);
        return t.world.time().time();
    }

    testing_support::TestWorld t;
    testing_support::GameEventLog events{t.world};
    engine::Rigidbody2D* cometBody = nullptr;
    engine::Rigidbody2D* rockyBody = nullptr;
    game::InGameStateManager* state = nullptr;
};

// The comet sits at a distance from the centre, moving across the line to it; speedAfterBrake
// is its speed once the step's brake of 15 % has been applied.
struct SwallowCase {
    const char* name;
    float distance;
    float speedAfterBrake;
    bool swallowed;
};

class WormholeSwallowTest : public WormholeTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(WormholeSwallowTest, OnlyABodyCloseAndSlowAfterBrakingIsSwallowed) {
    const SwallowCase& c = GetParam();
    Load({c.distance, 0});
    float speed = c.speedAfterBrake / 0.85f;
    // Make sure the braked speed is not below the case's value by rounding.
    while (speed * 0.85f < c.speedAfterBrake)
        speed = std::nextafter(speed, 10.0f);
    cometBody->SetVelocity({0, speed});

    t.Steps(1);
    EXPECT_EQ(Swallowed(*cometBody), c.swallowed);
    if (c.swallowed) {
        EXPECT_EQ(cometBody->transform().position(), engine::Vec3(0, 0, 0));
        EXPECT_EQ(cometBody->velocity(), Vec2(0, 0));
        EXPECT_EQ(cometBody->angularVelocity(), 0.0f);
        ASSERT_EQ(events.cameraRequests.size(), 1u);
        EXPECT_EQ(events.cameraRequests[0].mode, CameraMode::ZoomIntoGoal);
        EXPECT_EQ(events.cameraRequests[0].target, nullptr);
        EXPECT_TRUE(events.cameraRequests[0].lock);
    } else {
        EXPECT_TRUE(events.cameraRequests.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, WormholeSwallowTest,
                         ::testing::Values(SwallowCase{"at 0.14 moving at 1.9", 0.14f, 1.9f, true},
                                           SwallowCase{"at 0.14 moving at 2.0", 0.14f, 2.0f, false},
                                           SwallowCase{"at 0.16 moving at 0.5", 0.16f, 0.5f, false},
                                           SwallowCase{"at 0.02 moving at 0", 0.02f, 0.0f, true}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(WormholeTest, AFastCometCrossingIsPulledAndBraked15PercentPerStepAndFliesOn) {
    constexpr float kPull = 120 * engine::Time::FixedDeltaTime;  // velocity change per step, mass 1
    Load({-0.5f, 0});
    cometBody->SetVelocity({30, 0});

    t.Steps(1);  // braked to 25.5, pulled towards the centre (+x)
    EXPECT_NEAR(cometBody->velocity().x, 30 * 0.85f + kPull, 1e-3f);
    float x = cometBody->transform().position().x;
    ASSERT_LT(std::abs(x), 0.15f);  // the step carried it close to the centre
    EXPECT_NEAR(cometBody->angularVelocity(), 0.85f, 1e-4f);

    t.Steps(1);  // within 0.15 but far too fast: braked, now pulled back (-x)
    EXPECT_FALSE(Swallowed(*cometBody));
    EXPECT_NEAR(cometBody->velocity().x, (30 * 0.85f + kPull) * 0.85f - kPull, 1e-3f);

    // Too fast to be held, it flies on out of the pull zone, never swallowed.
    for (int i = 0; i < 10; ++i)
        t.Steps(1);
    EXPECT_FALSE(Swallowed(*cometBody));
    EXPECT_GT(cometBody->transform().position().x, 0.65f);
}

TEST_F(WormholeTest, ACometDrawnInPassesTheCentreFastUntilItIsCloseAndSlow) {
    Load({-0.6f, 0});
    cometBody->SetVelocity({5, 0.5f});
    int fastPasses = 0;
    for (int step = 0; step < 500 && !Swallowed(*cometBody); ++step) {
        // What the wormhole sees in this step: the position now and the braked velocity.
        engine::Vec3 at = cometBody->transform().position();
        bool close = glm::length(Vec2(at.x, at.y)) < 0.15f;
        float brakedSpeed = glm::length(cometBody->velocity()) * 0.85f;
        t.Steps(1);
        if (close && brakedSpeed >= 2) {
            ++fastPasses;
            EXPECT_FALSE(Swallowed(*cometBody)) << "step " << step;
        }
        if (Swallowed(*cometBody)) {
            EXPECT_TRUE(close) << "step " << step;
            EXPECT_LT(brakedSpeed, 2.0f) << "step " << step;
        }
    }
    EXPECT_TRUE(Swallowed(*cometBody));
    EXPECT_GE(fastPasses, 2);  // it swung through the centre before it was caught
}

TEST_F(WormholeTest, ACometAtANaNPositionIsNeverNear) {
    Load({0.05f, 0});  // close and slow: swallowed in its first step
    cometBody->transform().SetPosition({NAN, NAN, 0});
    // The wormhole's own step alone: the physics would not take such a place.
    t.world.FindObjectOfType<game::Wormhole>()->FixedUpdate();
    EXPECT_FALSE(Swallowed(*cometBody));
    EXPECT_TRUE(events.cameraRequests.empty());
    cometBody->transform().SetPosition({0.05f, 0, 0});
}

TEST_F(WormholeTest, ABodyOutsideThePullZoneIsLeftAlone) {
    Load({0.66f, 0});
    cometBody->SetVelocity({0, 1});
    t.Steps(1);
    EXPECT_NEAR(cometBody->velocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(cometBody->velocity().y, 1.0f, 1e-6f);
}

TEST_F(WormholeTest, TheCourseIsClearedOnceFourSecondsAfterTheCometIsSwallowed) {
    Load({0.05f, 0});
    double swallowedAt = FramesUntilSwallowed(*cometBody, 1);
    ASSERT_TRUE(Swallowed(*cometBody));
    t.Seconds(3.9);
    EXPECT_TRUE(events.courseClearTimes.empty());
    t.Seconds(6);
    ASSERT_EQ(events.courseClearTimes.size(), 1u);
    // Within a frame of game time, the swallow being seen at the end of its frame.
    EXPECT_NEAR(events.courseClearTimes[0] - swallowedAt, 4.0, testing_support::kFrame + 1e-6);
    // Still pulled and braked, never swallowed again: a single course clear.
    EXPECT_EQ(events.cameraRequests.size(), 1u);
}

TEST_F(WormholeTest, TheCourseClearFadesTheMusicOutWithinTwoSeconds) {
    Load({3, 0});
    auto* music = t.world.Find("Main Camera")->GetComponent<engine::AudioSource>();
    t.Seconds(2);
    ASSERT_GT(music->Volume, 0);
    cometBody->transform().SetPosition({0.05f, 0, 0});
    FramesUntilSwallowed(*cometBody, 1);
    ASSERT_TRUE(Swallowed(*cometBody));
    t.Seconds(2);
    EXPECT_EQ(music->Volume, 0);
}

class WormholeLauncherTest : public WormholeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WormholeLauncherTest, TheSwallowedBodysLauncherIsSwitchedOffAndNoOther) {
    bool cometSwallowed = GetParam();
    Vec2 near(0.05f, 0), far(3, 0);
    Load(cometSwallowed ? near : far, cometSwallowed ? far : near);
    auto& cometLauncher = cometBody->gameObject().AddComponent<TestLauncher>();
    auto& rockyLauncher = rockyBody->gameObject().AddComponent<TestLauncher>();
    FramesUntilSwallowed(cometSwallowed ? *cometBody : *rockyBody, 1);
    EXPECT_EQ(cometLauncher.enabled(), !cometSwallowed);
    EXPECT_EQ(rockyLauncher.enabled(), cometSwallowed);
}

INSTANTIATE_TEST_SUITE_P(Sides, WormholeLauncherTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "comet" : "opponent"; });

TEST_F(WormholeTest, TheOpponentSwallowedFirstLosesTheRaceAndHandsTheTurnBack) {
    Load({8, 0}, Vec2(0.05f, 0));
    ASSERT_EQ(state->CurrentTeam, Team::AI);
    double swallowedAt = FramesUntilSwallowed(*rockyBody, 1);
    ASSERT_TRUE(Swallowed(*rockyBody));
    EXPECT_TRUE(state->RockyFinished);
    EXPECT_TRUE(events.cameraRequests.empty());  // no course clear for the opponent
    size_t turnsBefore = events.turns.size();

    t.Seconds(2.4);
    EXPECT_EQ(events.turns.size(), turnsBefore);
    t.Seconds(0.2);
    ASSERT_EQ(events.turns.size(), turnsBefore + 1);
    EXPECT_EQ(events.turns.back().team, Team::Player);
    EXPECT_EQ(events.turns.back().turn, state->Shots);
    EXPECT_NEAR(events.turns.back().time - swallowedAt, 2.5, testing_support::kFrame + 1e-6);
    EXPECT_EQ(state->CurrentTeam, Team::Player);

    // The comet swallowed later still clears the course.
    cometBody->transform().SetPosition({0.05f, 0, 0});
    double cometAt = FramesUntilSwallowed(*cometBody, 1);
    ASSERT_TRUE(Swallowed(*cometBody));
    t.Seconds(4.5);
    ASSERT_EQ(events.courseClearTimes.size(), 1u);
    EXPECT_NEAR(events.courseClearTimes[0] - cometAt, 4.0, testing_support::kFrame + 1e-6);
}

TEST_F(WormholeTest, AfterTheCourseIsClearedTheOpponentIsBrakedButNeverSwallowed) {
    Load({0.05f, 0}, Vec2(3, 0));
    FramesUntilSwallowed(*cometBody, 1);
    ASSERT_TRUE(Swallowed(*cometBody));
    rockyBody->transform().SetPosition({0.05f, 0, 0});
    t.Seconds(1);
    EXPECT_FALSE(Swallowed(*rockyBody));
    EXPECT_FALSE(state->RockyFinished);
    EXPECT_LT(glm::length(rockyBody->transform().position()), 0.65f);  // held in the pull zone
}

}  // namespace
