// Target indicators: one per goal, candy and projectile; gliding halfway to their anchor each
// frame, clamped inside the view by the margin, pointing at the target with an upright icon,
// sized by the zoom, growing in off screen and shrinking away on screen, hidden during the
// camera intro and gone with a collected candy.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/gameplay_camera_controller.hpp"
#include "game/hud/target_indicator.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using game::TargetIndicator;
using nlohmann::json;
using Constants = TargetIndicator::Constants;

constexpr float kOrthographicSize = 8;
// The factor by which margins and scales grow with the view: 8 * 0.0625 = 0.5. Expected sizes
// below are an indicator's own scale times this.
constexpr float kZoomUnit = kOrthographicSize * 0.0625f;

// The authored scale is 1.5 and not 1, so a test can tell whether it is respected as the full
// size. The child is the icon that has to stay upright.
json Indicator() {
    return {{"name", "Indicator"},
            {"scale", {1.5, 1.5}},
            {"components", {{{"type", "TargetIndicator"}}}},
            {"children", {{{"name", "Icon"}}}}};
}

// The camera and the comet both stand at x = y = 0, so expected positions and directions can be
// written as plain multiples of the target's position.
class TargetIndicatorTest : public ::testing::Test {
protected:
    TargetIndicatorTest() {
        t.Build({{"name", "Camera"},
                 {"tag", "MainCamera"},
                 {"position", {0, 0, -10}},
                 {"components", {{{"type", "Camera"}, {"OrthographicSize", kOrthographicSize}}}}});
        t.Build({{"name", "Comet"}, {"tag", "Player"}});
        camera = engine::Camera::main(t.world);
    }
    // The target is assigned after the build but before a frame runs, so the indicator has it from
    // its first update. Only x and y of the position are used.
    TargetIndicator& PointAt(Vec3 at) {
        target = &t.Build({{"name", "Target"}, {"position", {at.x, at.y}}});
        auto& indicator = *t.Build(Indicator()).GetComponent<TargetIndicator>();
        indicator.Target = target;
        return indicator;
    }
    // The corners of the area an indicator keeps to.
    Vec3 Low() const { return camera->ViewportToWorldPoint({0, 0, 0}) + Constants::EdgeMargin * kZoomUnit; }
    // The margin is multiplied by the zoom unit, so it covers the same share of the view at any
    // zoom.
    Vec3 High() const { return camera->ViewportToWorldPoint({1, 1, 0}) - Constants::EdgeMargin * kZoomUnit; }

    testing_support::TestWorld t;
    engine::Camera* camera = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(TargetIndicatorTest, GlidesHalfwayToItsAnchorEachFrame) {
    TargetIndicator& indicator = PointAt({4, 2, 0});
    // The anchor lies at 85 % of the target's position, here (3.4, 1.7). Halving the remaining way
    // puts the indicator at 1/2 of it after one frame and at 3/4 after two.
    const Vec3 anchor(4 * 0.85f, 2 * 0.85f, 0);  // on screen: no clamp
    t.Frames(1);
    EXPECT_NEAR(glm::length(indicator.transform().position() - anchor * 0.5f), 0, 1e-5f);
    t.Frames(1);
    EXPECT_NEAR(glm::length(indicator.transform().position() - anchor * 0.75f), 0, 1e-5f);
}

TEST_F(TargetIndicatorTest, RestsOnTheViewsEdgeInsetByTheMarginAndPointsAtAFarTarget) {
    TargetIndicator& indicator = PointAt({300, 40, 0});
    // Each frame halves the distance left, so after 60 frames it is far below the tolerance. The
    // anchor at (255, 34) is outside the view on both axes, which puts the indicator in the
    // corner.
    t.Frames(60);
    const Vec3 at = indicator.transform().position();
    EXPECT_NEAR(at.x, High().x, 1e-3f);
    EXPECT_NEAR(at.y, High().y, 1e-3f);
    EXPECT_GT(High().x, 0);
    // The direction is taken from the origin, where the comet stands, and not from the indicator's
    // own place in the corner, which would give a slightly different angle.
    EXPECT_NEAR(glm::length(indicator.transform().right() - glm::normalize(Vec3(300, 40, 0))), 0, 1e-5f);
    engine::Transform* icon = indicator.transform().Find("Icon");
    // The indicator itself is turned towards the target, so the icon has to undo that turn to keep
    // its right side level.
    EXPECT_NEAR(glm::length(icon->right() - Vec3(1, 0, 0)), 0, 1e-5f);

    target->transform().SetPosition({-300, -300, 0});
    t.Frames(60);
    EXPECT_NEAR(indicator.transform().position().x, Low().x, 1e-3f);
    EXPECT_NEAR(indicator.transform().position().y, Low().y, 1e-3f);
}

TEST_F(TargetIndicatorTest, GrowsInOffScreenAndShrinksAwayOnScreenAtThreePerSecond) {
    TargetIndicator& indicator = PointAt({300, 0, 0});
    // A frame of zero length lets the indicator start without growing, so the growth below can be
    // counted from zero.
    t.Frames(1, 0);  // starts it: the authored scale of 1.5 is its full scale
    // 20 frames of 0.01 s at 3 per second give 0.6, which the zoom unit turns into a scale of 0.3.
    t.Frames(20, 0.01f);
    EXPECT_NEAR(indicator.transform().localScale().x, 0.6f * kZoomUnit, 1e-4f);
    EXPECT_NEAR(indicator.transform().localScale().y, 0.6f * kZoomUnit, 1e-4f);
    t.Frames(100, 0.01f);  // capped at its full scale
    EXPECT_NEAR(indicator.transform().localScale().x, 1.5f * kZoomUnit, 1e-4f);

    target->transform().SetPosition({2, 2, 0});
    // 0.3 s at 3 per second take 0.9 off the full 1.5 and leave 0.6.
    t.Frames(30, 0.01f);
    EXPECT_NEAR(indicator.transform().localScale().x, 0.6f * kZoomUnit, 1e-4f);
    // The remaining 0.6 needs 20 frames. One more absorbs rounding, and the scale must stop at
    // exactly zero and not go below it.
    t.Frames(21, 0.01f);  // gone in full scale / 3 = 0.5 s
    EXPECT_EQ(indicator.transform().localScale().x, 0);
}

TEST_F(TargetIndicatorTest, KeepsItsSizeOnScreenAtEveryZoom) {
    TargetIndicator& indicator = PointAt({300, 0, 0});
    // The indicator has to be at its full scale first, so that the change measured afterwards
    // comes from the zoom alone.
    t.Frames(60);
    camera->SetOrthographicSize(2 * kOrthographicSize);
    t.Frames(1);
    // A view twice as high needs twice the world scale to look the same: 1.5 * 2 * 0.5 = 1.5,
    // reached within one frame.
    EXPECT_NEAR(indicator.transform().localScale().x, 1.5f * 2 * kZoomUnit, 1e-4f);
}

TEST_F(TargetIndicatorTest, GoesForGoodWithItsTarget) {
    TargetIndicator& indicator = PointAt({300, 0, 0});
    t.Frames(2);
    target->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(indicator.gameObject().activeSelf());
    // Bringing the target back must not bring back the indicator, which stays inactive once its
    // target has gone.
    target->SetActive(true);
    t.Frames(1);
    EXPECT_FALSE(indicator.gameObject().activeSelf());
}

TEST(TargetIndicatorManagerTest, PointsAtTheGoalEachCandyAndEachProjectile) {
    testing_support::TestWorld t;
    t.Build({{"name", "Goal"}, {"tag", "Finish"}});
    t.Build({{"name", "Candy A"}, {"tag", "Photon"}});
    t.Build({{"name", "Candy B"}, {"tag", "Photon"}});
    t.Build({{"name", "Ball"}, {"tag", "Projectile"}});
    t.Build({{"name", "Indicators"},
             {"components",
              {{{"type", "TargetIndicatorManager"},
                {"GoalIndicator", "templates/hud/goal_indicator.json"},
                {"CollectibleIndicator", "templates/hud/candy_indicator.json"},
                {"ProjectileIndicator", "templates/hud/projectile_indicator.json"}}}}});
    t.Frames(1);
    std::vector<std::string> targets;
    for (TargetIndicator* indicator : t.world.FindObjectsOfType<TargetIndicator>()) {
        targets.push_back(indicator->Target->name());
        // The indicators are roots of the scene and not children of the manager's object, so its
        // transform does not affect them.
        EXPECT_EQ(indicator->transform().parent(), nullptr);
    }
    // Compares the whole list, so a missing, doubled or extra indicator fails, and so does a
    // change of order.
    EXPECT_EQ(targets, (std::vector<std::string>{"Goal", "Candy A", "Candy B", "Ball"}));
}

// A course whose camera plays an intro of 12 s (comet, then the goal).
json IntroCourse() {
    // The goal stands 40 units from the comet, far enough to be out of view once the camera has
    // returned.
    return {{"objects",
             {{{"name", "Course"},
               {"components",
                {{{"type", "CourseProperties"},
                  {"PlayIntro", true},
                  {"GameplaySystems", "templates/gameplay_systems.json"}}}}},
              {{"template", "templates/comet.json"}, {"name", "Comet"}},
              {{"template", "templates/wormhole.json"}, {"name", "Goal"}, {"position", {40, 0}}},
              Indicator()}}};
}

TEST(TargetIndicatorIntroTest, StaysHiddenWhileTheCameraPlaysTheIntro) {
    testing_support::TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", IntroCourse(), "course.json");
    auto& indicator = *t.world.FindObjectOfType<TargetIndicator>();
    // This indicator is written into the scene directly, so it gets its target by hand.
    indicator.Target = t.world.Find("Goal");
    auto& director = *t.world.FindObjectOfType<game::GameplayCameraController>();
    t.Frames(1);
    // Without an intro the loop below would not run at all and the test would check nothing, so it
    // stops here in that case.
    ASSERT_TRUE(director.IsPlayingIntro());
    // The scale is checked on every frame of the intro, including those that show the goal, so
    // even a brief appearance fails.
    while (director.IsPlayingIntro()) {
        EXPECT_EQ(indicator.transform().localScale().x, 0);
        t.Frames(1);
    }
    // Back on the comet, the goal leaves the view and its indicator grows in.
    t.Seconds(5);
    EXPECT_GT(indicator.transform().localScale().x, 0);
}

}  // namespace
