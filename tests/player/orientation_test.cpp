// Where eyes and faces look and how parts turn: the comet's eyes at the pointer, away from it
// while aiming, at the opponent on its turn and centred in flight and after the clear; leaning
// along the motion; looking at the player; pointing against the motion; staying upright.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/core/event_manager.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/player/slingshot.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// Compares axis by axis instead of by distance, and with EXPECT rather than ASSERT, so one failed
// run reports each axis that is off, labelled with the case.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The comet of the game's template before a camera of half-height 5; with an opponent, the
// opponent's turn comes first.
json EyesScene(bool withOpponent) {
    json objects = {{{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}},
                    {{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}, {"OrthographicSize", 5}}}}},
                    {{"template", "templates/comet.json"}, {"name", "Comet"}, {"position", {0, 0}}}};
    // The opponent stands five units from the comet at the origin, so the direction to it is the
    // round (-0.8, 0.6).
    if (withOpponent) objects.push_back({{"name", "Rocky"}, {"tag", "AI"}, {"position", {-4, 3}}});
    return {{"objects", objects}};
}

// Fixture for the comet's eyes. Load has to run first in each test, since it fills the pointers
// that PointAt and Offset use; the objects behind them live in the test's own world.
class LookAtMouseTest : public ::testing::Test {
protected:
    static constexpr float Radius = 0.06f;  // the comet template's

    void Load(bool withOpponent = false) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Eyes", EyesScene(withOpponent), "eyes.json");
        comet = t.world.Find("Comet");
        eyes = comet->transform().Find("Body/Face");
        camera = engine::Camera::main(t.world);
        // A few frames let the components start and the comet come to rest before a test moves the
        // pointer or presses.
        Frames(6);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            t.world.input().BeginFrame();
            t.world.RunFrame(testing_support::kFrame);
        }
    }
    // Takes a world point and converts it to screen pixels, so tests can speak in the same units
    // as the scene. The pointer and button are set after BeginFrame and before RunFrame, so the
    // frame run here sees them. A pressed button stays held over later calls without a button,
    // which is how a drag is made.
    void PointAt(Vec2 at, const char* button = nullptr, bool press = true) {
        t.world.input().BeginFrame();
        Vec3 p = camera->WorldToScreenPoint({at.x, at.y, 0});
        t.world.input().SetPointer({p.x, p.y});
        if (button && press) t.world.input().Press(button);
        if (button && !press) t.world.input().Release(button);
        t.world.RunFrame(testing_support::kFrame);
    }
    // Where the eyes sit relative to the face's centre (the comet's body).
    Vec3 Offset() const { return eyes->position() - eyes->parent()->position(); }

    testing_support::TestWorld t;
    engine::GameObject* comet = nullptr;
    engine::Transform* eyes = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(LookAtMouseTest, AtRestTheEyesFollowThePointerAndWhileAimingLookTheWayTheCometWillFly) {
    Load();
    PointAt({3, 4});
    Frames(20);
    // The pointer at (3, 4) is 5 away, which gives the direction (0.6, 0.8) and, at a radius of
    // 0.06, an offset of (0.036, 0.048).
    ExpectNear(Offset(), Vec3(0.6f, 0.8f, 0) * Radius, 1e-5f, "towards the pointer");

    // Pressing above the comet and dragging to its right aims down and to the left.
    PointAt({0, 1}, "Tap");
    PointAt({4, 1});
    Frames(20);
    ASSERT_TRUE(comet->GetComponent<game::Slingshot>()->IsAiming);
    // The comet's body shakes while aiming, so the direction is measured from its centre.
    Vec3 away = -glm::normalize(Vec3(4, 1, 0) - eyes->parent()->position());
    // With the body near the origin the direction is about (-0.97, -0.24), down and left although
    // the drag itself is purely horizontal. The tolerance leaves room for the shaking but is far
    // below the 0.06 radius, so eyes still following the pointer would fail.
    ExpectNear(Offset(), away * Radius, 0.01f, "away from the dragging pointer");
}

TEST_F(LookAtMouseTest, EyesSnapToTheCentreTheStepTheCometStartsMovingAndStayThereInFlight) {
    Load();
    PointAt({3, 0});
    Frames(20);
    // The eyes must be out at their rim first, or finding them at the centre later would prove
    // nothing.
    ASSERT_GT(glm::length(Offset()), Radius * 0.99f);
    auto* gravity = comet->GetComponent<game::AffectedByGravity>();
    comet->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
    // Advances one physics step at a time, so the check below comes right after the step in which
    // the comet stops counting as stationary.
    while (gravity->IsStationary())
        t.Steps(1);
    // Compared exactly, because the eyes are put at the centre at once and not eased there.
    EXPECT_EQ(eyes->localPosition(), Vec3(0, 0, 0));
    for (int i = 0; i < 30; ++i) {
        PointAt({-3, 2});
        EXPECT_EQ(eyes->localPosition(), Vec3(0, 0, 0));
    }
}

TEST_F(LookAtMouseTest, OnTheOpponentsTurnTheEyesWatchTheOpponent) {
    Load(/*withOpponent=*/true);
    PointAt({3, 0});
    Frames(20);
    // The pointer lies to the right and the opponent to the upper left, so eyes that still
    // followed the pointer would fail.
    ExpectNear(Offset(), Vec3(-0.8f, 0.6f, 0) * Radius, 1e-5f, "towards the opponent at (-4, 3)");
}

TEST_F(LookAtMouseTest, AfterTheCourseIsClearedTheEyesStayCentred) {
    Load();
    PointAt({3, 0});
    Frames(20);
    game::GlobalEvents::BroadcastCourceClearEvent();
    // Moves the pointer after the clear, so the eyes have something new to follow if they were
    // still tracking.
    PointAt({0, 3});
    Frames(5);
    EXPECT_EQ(eyes->localPosition(), Vec3(0, 0, 0));
}

// A body moving at a given velocity with a part that leans along the motion.
struct LeanCase {
    const char* name;
    Vec2 velocity;
    json lean;    // the LookAtVelocity's fields
    Vec3 offset;  // where the part ends up relative to the body
};

class LookAtVelocityTest : public ::testing::TestWithParam<LeanCase> {};

TEST_P(LookAtVelocityTest, LeansAlongTheMotionFurtherTheFasterTheBodyGoes) {
    const LeanCase& c = GetParam();
    // The parameter is const, so a copy takes the component type that the cases leave out.
    json lean = c.lean;
    lean["type"] = "LookAtVelocity";
    testing_support::TestWorld t;
    // The eyes start off centre at (0.05, 0.05), so a part left alone can be told from one moved
    // to the centre.
    engine::GameObject& ball =
        t.Build({{"name", "Ball"},
                 {"components", {{{"type", "Rigidbody2D"}}}},
                 {"children", {{{"name", "Eyes"}, {"position", {0.05, 0.05}}, {"components", {lean}}}}}});
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity(c.velocity);
    t.Steps(30);
    ExpectNear(ball.transform().Find("Eyes")->localPosition(), c.offset, 1e-5f, c.name);
}

// Speed 2.5 leans 0.1 of the 0.2 radius, so the lean is full at speed 5, and speed 12 is held at
// 0.2. Below MinVelocity the part keeps its starting place instead of returning to the centre. The
// last two cases rely on the component's default MinVelocity.
INSTANTIATE_TEST_SUITE_P(
    Motions, LookAtVelocityTest,
    ::testing::Values(LeanCase{"slower than MinVelocity it stays where it is",
                               {0, 0.4f},
                               {{"Radius", 0.2}, {"MinVelocity", 0.5}},
                               {0.05f, 0.05f, 0}},
                      LeanCase{"at half the full lean speed it leans half the radius",
                               {0, 2.5f},
                               {{"Radius", 0.2}, {"MinVelocity", 0.5}},
                               {0, 0.1f, 0}},
                      LeanCase{"fast, it leans the whole radius", {-12, 0}, {{"Radius", 0.2}}, {-0.2f, 0, 0}},
                      LeanCase{"an override leans whatever the body does",
                               {0, 0},
                               {{"Radius", 0.2}, {"UseOverride", true}, {"VelocityOverride", {0, -10}}},
                               {0, -0.2f, 0}}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

// The planet sits at the origin, so the player's position and the expected offset share one set of
// coordinates.
struct WatchCase {
    const char* name;
    Vec2 player;
    bool ignoreTime;
    int frames;
    Vec3 offset;
};

class LookAtPlayerTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(LookAtPlayerTest, WatchesThePlayerWithinItsRadius) {
    const WatchCase& c = GetParam();
    testing_support::TestWorld t;
    t.Build({{"name", "Comet"}, {"tag", "Player"}, {"position", {c.player.x, c.player.y}}});
    engine::GameObject& planet = t.Build(
        {{"name", "Planet"},
         {"position", {0, 0}},
         {"children",
          {{{"name", "Eyes"},
            {"components", {{{"type", "LookAtPlayer"}, {"Radius", 1}, {"IgnoreTime", c.ignoreTime}}}}}}}});
    // Easing covers a share of the remaining way each frame, so the eased cases need many frames
    // to come within the tolerance.
    t.Frames(c.frames);
    ExpectNear(planet.transform().Find("Eyes")->localPosition(), c.offset, 1e-4f, c.name);
}

// The player at (0.3, -0.4) is 0.5 away, inside the radius of 1, so the eased eyes stop exactly
// there. At (3, 4) the distance is 5 and the offset is cut to (0.6, 0.8). With IgnoreTime the near
// player is not met exactly: its direction is stretched to the full radius, (0.6, -0.8).
INSTANTIATE_TEST_SUITE_P(
    Players, LookAtPlayerTest,
    ::testing::Values(
        WatchCase{
            "a player within the radius is looked at exactly", {0.3f, -0.4f}, false, 400, {0.3f, -0.4f, 0}},
        WatchCase{"a player further away is looked at from the rim", {3, 4}, false, 400, {0.6f, 0.8f, 0}},
        WatchCase{"without easing the eyes go to the rim at once", {0.3f, -0.4f}, true, 1, {0.6f, -0.8f, 0}}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST(LookAtPlayerEasingTest, EachFrameMovesFourTimesTheFrameTimeOfTheWay) {
    testing_support::TestWorld t;
    t.Build({{"name", "Comet"}, {"tag", "Player"}, {"position", {0, 5}}});
    engine::GameObject& planet = t.Build(
        {{"name", "Planet"},
         {"children", {{{"name", "Eyes"}, {"components", {{{"type", "LookAtPlayer"}, {"Radius", 1}}}}}}}});
    // The player at (0, 5) puts the target on the rim at (0, 1). One frame of 0.1 s covers 4 * 0.1
    // = 0.4 of the way from the centre.
    t.Frames(1, 0.1f);
    ExpectNear(planet.transform().Find("Eyes")->localPosition(), {0, 0.4f, 0}, 1e-5f,
               "0.4 of the way to the rim");
}

TEST(AlignToVelocityTest, TheUpAxisPointsAgainstTheMotionAndAStillBodyLeavesItAsItWas) {
    testing_support::TestWorld t;
    engine::GameObject& ball =
        t.Build({{"name", "Ball"},
                 {"components", {{{"type", "Rigidbody2D"}}}},
                 {"children",
                  {{{"name", "Tail"}, {"rotation", 30}, {"components", {{{"type", "AlignToVelocity"}}}}}}}});
    engine::Transform* tail = ball.transform().Find("Tail");
    t.Frames(1);
    // The tail starts at 30 degrees, so being left alone differs from being reset to zero.
    EXPECT_NEAR(tail->zAngle(), 30, 1e-4f) << "a still body gives no direction";
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 4});
    t.Frames(1);
    // The velocity (3, 4) has length 5, so its reversed unit vector is (-0.6, -0.8).
    ExpectNear(tail->up(), {-0.6f, -0.8f, 0}, 1e-5f, "against the motion");
}

// The face has its own turn of 15 degrees on top of the parent's 90, so both have to be cancelled
// for it to be upright in the world.
TEST(KeepLevelTest, ThePartStaysUprightHoweverItsParentTurns) {
    testing_support::TestWorld t;
    engine::GameObject& comet = t.Build(
        {{"name", "Comet"},
         {"rotation", 90},
         {"children", {{{"name", "Face"}, {"rotation", 15}, {"components", {{{"type", "KeepLevel"}}}}}}}});
    engine::Transform* face = comet.transform().Find("Face");
    // Covers a negative angle and one beyond 180 degrees as well as the starting one.
    for (float angle : {90.0f, -135.0f, 200.0f}) {
        comet.transform().SetZAngle(angle);
        t.Frames(1);
        // Compares the world right axis instead of an angle, so 0 and 360 degrees count as the
        // same.
        EXPECT_NEAR(glm::length(face->right() - Vec3(1, 0, 0)), 0, 1e-5f) << "parent at " << angle;
    }
}

}  // namespace
