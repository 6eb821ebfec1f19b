// The slingshot on the comet: the launch impulse and its clamps, the dead zone, the burst once
// per flight, undo, the turn ending when the comet rests, no aim on the opponent's turn, and
// aims that end without a launch (a tap within one frame, a knock, a pause) leaving nothing
// behind, and the face a burst makes.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/effect.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/player/facial_expressions.hpp"
#include "game/player/slingshot.hpp"
#include "support/game_event_log.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using game::Team;
using nlohmann::json;
using testing_support::kFrame;

// A camera of half-height 5 on the 1280 x 720 headless display: 72 pixels per world unit, so
// a world drag maps to a known screen drag. No camera director, so the camera never gates.
json SlingshotScene() {
    return {{"objects",
             {{{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}},
              {{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, 0, -10}},
               {"components", {{{"type", "Camera"}, {"OrthographicSize", 5}}}}},
              {{"template", "templates/comet.json"}, {"name", "Comet"}, {"position", {0, 0}}}}}};
}

class SlingshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scenes(t.world).LoadSceneNow("Scene-Slingshot", SlingshotScene(), "slingshot.json");
        comet = t.world.Find("Comet");
        body = comet->GetComponent<engine::Rigidbody2D>();
        slingshot = comet->GetComponent<game::Slingshot>();
        gravity = comet->GetComponent<game::AffectedByGravity>();
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        camera = engine::Camera::main(t.world);
        Frames(6);  // starts everything; the comet is at rest after its first physics step
    }

    engine::Input& input() { return t.world.input(); }
    Vec2 Pixel(Vec2 at) const {
        engine::Vec3 p = camera->WorldToScreenPoint({at.x, at.y, 0});
        return {p.x, p.y};
    }
    void Frame(float dt = kFrame) { t.world.RunFrame(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input().BeginFrame();
            Frame();
        }
    }
    void PressAt(Vec2 at, float dt = kFrame) {
        input().BeginFrame();
        input().SetPointer(Pixel(at));
        input().Press("Tap");
        Frame(dt);
    }
    void MoveTo(Vec2 at, float dt = kFrame) {
        input().BeginFrame();
        input().SetPointer(Pixel(at));
        Frame(dt);
    }
    void ReleaseAt(Vec2 at, float dt = kFrame) {
        input().BeginFrame();
        input().SetPointer(Pixel(at));
        input().Release("Tap");
        Frame(dt);
    }
    // A press and release seen in one frame, as a quick tap at a low frame rate gives.
    void QuickTapAt(Vec2 at) {
        input().BeginFrame();
        input().SetPointer(Pixel(at));
        input().Press("Tap");
        input().Release("Tap");
        Frame();
    }
    // A press and release at one place. A frame of length 0 runs no physics step, so the
    // comet's velocity before and after it differs only by what the slingshot did.
    void Tap(Vec2 at, float dt = 0) {
        PressAt(at, dt);
        ReleaseAt(at, dt);
    }
    // Press at a point, drag by the world vector and release there.
    void Pull(Vec2 drag) {
        Vec2 from{0, 1};
        PressAt(from);
        MoveTo(from + drag);
        ReleaseAt(from + drag);
    }
    Vec2 Momentum() const { return body->velocity() * body->mass(); }
    // Each burst leaves the comet's burst effect in the scene; nothing else makes one.
    size_t BurstEffects() const { return t.world.FindObjectsOfType<game::Effect>().size(); }
    void RunUntilAtRest(double maxSeconds) {
        double end = t.world.time().time() + maxSeconds;
        while (!gravity->IsStationary() && t.world.time().time() < end)
            Frames(1);
    }

    // After an aim that ended without a launch: with no button held, moving the pointer shows
    // no aim, and a plain tap away from the old aim's origin is a new aim, cancelled in its
    // dead zone, not a launch.
    void ExpectNoAimLeft() {
        int aimStarts = events.aimStarts;
        MoveTo({-7, 1});
        EXPECT_FALSE(slingshot->IsAiming);
        EXPECT_EQ(slingshot->LaunchForce, 0.0f);
        PressAt({-7, 1}, 0);
        ReleaseAt({-7, 1}, 0);
        EXPECT_EQ(events.aimStarts, aimStarts + 1);
        EXPECT_TRUE(events.launchForces.empty());
        EXPECT_EQ(glm::length(body->velocity()), 0.0f);
        // The next aim starts with a new press and launches as any other.
        Pull({-7, 0});
        EXPECT_EQ(events.aimStarts, aimStarts + 2);
        EXPECT_EQ(events.launchForces.size(), 1u);
    }

    testing_support::TestWorld t;
    testing_support::GameEventLog events{t.world};
    engine::GameObject* comet = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::Slingshot* slingshot = nullptr;
    game::AffectedByGravity* gravity = nullptr;
    game::InGameStateManager* state = nullptr;
    engine::Camera* camera = nullptr;
};

struct LaunchCase {
    const char* name;
    Vec2 drag;  // world units, from the press to the release
    float power;
    float impulse;
};

class SlingshotLaunchTest : public SlingshotTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(SlingshotLaunchTest, TheLaunchImpulseGrowsWithTheDragBetweenItsFloorAndCeiling) {
    const LaunchCase& c = GetParam();
    ASSERT_TRUE(gravity->IsStationary());
    ASSERT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    Vec2 from{0, 1};
    PressAt(from);
    MoveTo(from + c.drag);
    EXPECT_TRUE(slingshot->IsAiming);
    EXPECT_NEAR(slingshot->LaunchForce, c.power, 1e-4f);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);  // nothing moves before the release

    ReleaseAt(from + c.drag);
    // The launch goes opposite to the drag, with the whole impulse at once.
    Vec2 expected = -glm::normalize(c.drag) * c.impulse;
    EXPECT_NEAR(Momentum().x, expected.x, 1e-3f);
    EXPECT_NEAR(Momentum().y, expected.y, 1e-3f);
    ASSERT_EQ(events.launchForces.size(), 1u);
    EXPECT_NEAR(events.launchForces[0], c.impulse, 1e-4f);
    EXPECT_EQ(events.aimEnds, 0);  // a launch is no cancelled aim
    EXPECT_EQ(slingshot->LaunchForce, 0.0f);
    Frames(1);
    EXPECT_FALSE(slingshot->IsAiming);
}

INSTANTIATE_TEST_SUITE_P(Drags, SlingshotLaunchTest,
                         ::testing::Values(LaunchCase{"seven units give power one", {-7, 0}, 1, 12},
                                           LaunchCase{"one unit gives the floor", {0, -1}, 0.2f, 3.2f},
                                           LaunchCase{"forty units give the ceiling", {-24, 32}, 4, 45},
                                           LaunchCase{"fourteen units give power two", {0, 14}, 2, 23}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

struct DeadZoneCase {
    const char* name;
    float viewportDrag;  // horizontal, as a fraction of the screen width
    bool launches;
};

class SlingshotDeadZoneTest : public SlingshotTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(SlingshotDeadZoneTest, AReleaseInsideTheDeadZoneCancelsTheAim) {
    const DeadZoneCase& c = GetParam();
    Vec2 from{0, 1};
    Vec2 to = from + Vec2(c.viewportDrag * 2 * 5 * camera->aspect(), 0);
    PressAt(from);
    EXPECT_EQ(events.aimStarts, 1);
    MoveTo(to);
    EXPECT_TRUE(slingshot->IsAiming);
    ReleaseAt(to);
    EXPECT_EQ(events.launchForces.size(), c.launches ? 1u : 0u);
    EXPECT_EQ(events.aimEnds, c.launches ? 0 : 1);
    EXPECT_EQ(glm::length(body->velocity()) > 0, c.launches);
    Frames(1);
    EXPECT_FALSE(slingshot->IsAiming);
    if (!c.launches) {
        // The cancelled aim is over: the next press starts a new one and can launch.
        Pull({-7, 0});
        EXPECT_EQ(events.aimStarts, 2);
        EXPECT_EQ(events.launchForces.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, SlingshotDeadZoneTest,
                         ::testing::Values(DeadZoneCase{"a drag of 0.07 of the screen", 0.07f, false},
                                           DeadZoneCase{"a drag of 0.09 of the screen", 0.09f, true}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(SlingshotTest, OneBurstPerFlightAlongTheMotionAndTheTurnEndsWhenTheCometRests) {
    Pull({-24, 32});  // launched along (0.6, -0.8)
    Frames(10);
    ASSERT_FALSE(gravity->IsStationary());
    ASSERT_EQ(gravity->CurrentGravitySource(), nullptr);

    Vec2 before = Momentum();
    Tap({3, 3});
    Vec2 boost = Momentum() - before;
    EXPECT_NEAR(boost.x, 12 * 0.6f, 1e-3f);
    EXPECT_NEAR(boost.y, 12 * -0.8f, 1e-3f);
    EXPECT_EQ(BurstEffects(), 1u);

    before = Momentum();
    Tap({3, 3});
    EXPECT_NEAR(glm::length(Momentum() - before), 0.0f, 1e-5f);  // no second burst
    EXPECT_EQ(BurstEffects(), 1u);

    // Brought to a halt, the comet rests and the player's second turn begins.
    body->SetVelocity({0, 0});
    RunUntilAtRest(3);
    ASSERT_TRUE(gravity->IsStationary());
    Frames(1);
    EXPECT_EQ(state->Shots, 2);
    ASSERT_FALSE(events.turns.empty());
    EXPECT_EQ(events.turns.back().turn, 2);
    EXPECT_EQ(events.turns.back().team, Team::Player);

    // The next launch allows one burst again.
    Pull({7, 0});
    Frames(10);
    before = Momentum();
    Tap({3, 3});
    Vec2 second = Momentum() - before;
    EXPECT_NEAR(second.x, -12, 1e-3f);
    EXPECT_NEAR(second.y, 0, 1e-3f);
}

TEST_F(SlingshotTest, TappingTheCometAtRestStartsAnAimAndNeverBursts) {
    ASSERT_TRUE(gravity->IsStationary());
    PressAt({0, 1}, 0);
    EXPECT_EQ(events.aimStarts, 1);
    ReleaseAt({0, 1}, 0);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(events.aimEnds, 1);

    // After a flight the burst is spent once the comet rests; a tap then aims again.
    Pull({-7, 0});
    Frames(10);
    body->SetVelocity({0, 0});
    RunUntilAtRest(3);
    Frames(1);
    ASSERT_EQ(state->Shots, 2);
    PressAt({0, 1}, 0);
    ReleaseAt({0, 1}, 0);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(events.aimStarts, 3);

    // An undo allows a burst again, but while the comet rests a tap still only aims.
    game::GlobalEvents::BroadCastUndoLastMoveEvent();
    Frames(1);
    ASSERT_TRUE(gravity->IsStationary());
    PressAt({0, 1}, 0);
    ReleaseAt({0, 1}, 0);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(events.aimStarts, 4);
    EXPECT_EQ(BurstEffects(), 0u);
}

TEST_F(SlingshotTest, APressAndReleaseInOneFrameEndsTheAimAtOnce) {
    ASSERT_TRUE(gravity->IsStationary());
    QuickTapAt({0, 1});
    EXPECT_EQ(events.aimStarts, 1);
    EXPECT_EQ(events.aimEnds, 1);
    EXPECT_FALSE(slingshot->IsAiming);
    ExpectNoAimLeft();
}

TEST_F(SlingshotTest, AnAimBrokenOffByAKnockEndsAndDoesNotComeBack) {
    PressAt({0, 1});
    MoveTo({-7, 1});
    ASSERT_TRUE(slingshot->IsAiming);
    engine::Transform* cometBody = comet->transform().Find("Body");

    body->SetVelocity({2, 0});  // knocked while the player aims
    Frames(2);
    EXPECT_FALSE(gravity->IsStationary());
    EXPECT_FALSE(slingshot->IsAiming);
    EXPECT_EQ(events.aimEnds, 1);
    EXPECT_EQ(cometBody->localPosition(), engine::Vec3(0, 0, 0));  // no longer shaken
    ReleaseAt({-7, 1});                                            // let go while the comet moves
    EXPECT_EQ(events.aimEnds, 1);

    body->SetVelocity({0, 0});
    RunUntilAtRest(3);
    ASSERT_TRUE(gravity->IsStationary());
    Frames(1);
    EXPECT_FALSE(slingshot->IsAiming);
    EXPECT_EQ(events.aimStarts, 1);
    ExpectNoAimLeft();
    EXPECT_EQ(state->Shots, 1);  // nothing was launched, so no turn ended
}

TEST_F(SlingshotTest, APauseBreaksOffTheAimAndNothingLaunchesOrBurstsWhilePaused) {
    PressAt({0, 1});
    MoveTo({-7, 1});
    ASSERT_TRUE(slingshot->IsAiming);
    t.world.time().SetTimeScale(0);  // a dialog opens
    Frames(1);
    EXPECT_FALSE(slingshot->IsAiming);
    EXPECT_EQ(events.aimEnds, 1);
    ReleaseAt({-7, 1});  // let go under the dialog
    Tap({-7, 1});
    EXPECT_TRUE(events.launchForces.empty());
    EXPECT_EQ(events.aimStarts, 1);
    t.world.time().SetTimeScale(1);
    ExpectNoAimLeft();

    Frames(10);  // in flight
    ASSERT_FALSE(gravity->IsStationary());
    t.world.time().SetTimeScale(0);
    Tap({3, 3});
    EXPECT_EQ(BurstEffects(), 0u);
    t.world.time().SetTimeScale(1);
    Tap({3, 3});
    EXPECT_EQ(BurstEffects(), 1u);
}

TEST_F(SlingshotTest, AnUndoneShotPutsTheCometBackAndStillCounts) {
    engine::Vec3 launchedFrom = comet->transform().position();
    Pull({-7, 0});
    Frames(20);
    ASSERT_GT(glm::distance(comet->transform().position(), launchedFrom), 1.0f);

    game::GlobalEvents::BroadCastUndoLastMoveEvent();
    EXPECT_EQ(comet->transform().position(), launchedFrom);
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(state->Shots, 1);

    RunUntilAtRest(3);
    ASSERT_TRUE(gravity->IsStationary());
    Frames(1);
    EXPECT_EQ(state->Shots, 2);
    ASSERT_FALSE(events.turns.empty());
    EXPECT_EQ(events.turns.back().turn, 2);
    EXPECT_LT(glm::distance(comet->transform().position(), launchedFrom), 1e-3f);
}

TEST_F(SlingshotTest, NoAimStartsOnTheOpponentsTurnAndTheBubbleIsHidden) {
    engine::Transform* bubble = comet->transform().Find("Bubble");
    Frames(40);  // the bubble grows in over half a second
    EXPECT_NEAR(bubble->localScale().x, 2.1f, 1e-3f);

    state->CurrentTeam = Team::AI;
    Frames(1);
    EXPECT_EQ(bubble->localScale().x, 0.0f);
    PressAt({0, 1});
    MoveTo({-7, 1});
    EXPECT_FALSE(slingshot->IsAiming);
    EXPECT_EQ(slingshot->LaunchForce, 0.0f);
    ReleaseAt({-7, 1});
    EXPECT_EQ(events.aimStarts, 0);
    EXPECT_TRUE(events.launchForces.empty());
    EXPECT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_EQ(state->Shots, 1);
}

TEST_F(SlingshotTest, ABurstChargesTheFaceUpForAMomentThenHoldsItsDefaultFace) {
    auto* face = comet->transform().Find("Body/Face")->gameObject().GetComponent<game::FacialExpressions>();
    ASSERT_NE(face, nullptr);
    Pull({-7, 0});
    Frames(5);
    Tap({3, 3});
    EXPECT_EQ(face->CurrentExpression(), game::ExpressionType::ChargingUp);
    EXPECT_TRUE(face->IsExpressionLocked());
    double burstAt = t.world.time().time();
    while (face->CurrentExpression() == game::ExpressionType::ChargingUp &&
           t.world.time().time() < burstAt + 1)
        Frames(1);
    EXPECT_NEAR(t.world.time().time() - burstAt, 0.33, kFrame + 1e-6);
    EXPECT_EQ(face->CurrentExpression(), game::ExpressionType::Default);
    EXPECT_TRUE(face->IsExpressionLocked());
}

TEST_F(SlingshotTest, PartsOfTheCometDestroyedBeforeTheSlingshotAreLeftAlone) {
    for (const char* part : {"Arrow", "Grab", "Bubble", "Body", "Launch"})
        t.world.Destroy(comet->transform().Find(part)->gameObject());
    Frames(2);
    Pull({-7, 0});  // aims and launches without its aim's art
    ASSERT_EQ(events.launchForces.size(), 1u);
    EXPECT_NEAR(events.launchForces[0], 12, 1e-4f);
    EXPECT_EQ(slingshot->LaunchForce, 0.0f);
}

}  // namespace
