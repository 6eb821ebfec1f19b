// Camera conversions between screen pixels, viewport fractions and world units, on the
// 1280 x 720 output tests assume.

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Camera;
using engine::Vec3;

// Checks the conversions of an orthographic camera between world, viewport and screen points, with
// both fractions and pixels counted from the bottom left. A fixture builds cameras in a fresh test
// world, and one table of matching points is run through the conversions in both directions.
// Further tests cover a partial rectangle, a turned camera and the choice of the main camera.
struct CameraCase {
    const char* name;
    Vec3 world;
    Vec3 viewport;  // in the camera's rectangle
    Vec3 screen;
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(Vec3 position, float size, engine::ScreenRect rect = {}) {
        engine::GameObject& o = t.world.CreateObject("Camera");
        o.transform().SetPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.OrthographicSize = size;
        c.Rect = rect;
        return c;
    }
    testing_support::TestWorld t;
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreenBothWays) {
    // At (10, 5, -10) with half-height 5 on 16:9 the view spans x 10 ± 8.889, y 5 ± 5.
    Camera& camera = MakeCamera({10, 5, -10}, 5);
    // The third component of viewport and screen points is the distance in front of the camera:
    // world z 0 seen from z -10 gives 10, and z 2 gives 12. Height 7.5 is 2.5 above the centre of
    // a view 10 units high, so 0.75 of it, or pixel 540 of 720.
    const CameraCase cases[] = {
        {"centre", {10, 5, 0}, {0.5f, 0.5f, 10}, {640, 360, 10}},
        {"bottom left", {10 - 80.0f / 9, 0, 0}, {0, 0, 10}, {0, 0, 10}},
        {"top right", {10 + 80.0f / 9, 10, 0}, {1, 1, 10}, {1280, 720, 10}},
        {"in front of the plane", {10, 7.5f, 2}, {0.5f, 0.75f, 12}, {640, 540, 12}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.ScreenToViewportPoint(c.screen), c.viewport);
    }
    EXPECT_NEAR(camera.aspect(), 16.0f / 9, 1e-5f);
}

TEST_F(CameraTest, APartialRectangleHasItsOwnPixelsAspectAndViewport) {
    Camera& camera = MakeCamera({0, 0, -10}, 2, {0.5f, 0.25f, 0.25f, 0.5f});
    engine::ScreenRect pixels = camera.pixelRect();
    // Fractions of 1280 x 720: 0.5 and 0.25 place the corner at 640, 180, and 0.25 by 0.5 makes it
    // 320 x 360.
    EXPECT_EQ(pixels, (engine::ScreenRect{640, 180, 320, 360}));
    EXPECT_NEAR(camera.aspect(), 320.0f / 360, 1e-5f);
    ExpectNear(camera.ViewportToScreenPoint({0, 0, 0}), {640, 180, 0});
    // Pixel 960, 540 is the rectangle's top right corner, so it lies one half-width and one
    // half-height from the centre. Depth 0 stays in the camera's own plane, z -10.
    ExpectNear(camera.ScreenToWorldPoint({960, 540, 0}), {2 * 320.0f / 360, 2, -10});
}

TEST_F(CameraTest, ATurnedCameraTurnsItsView) {
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    camera.transform().SetZAngle(90);
    // The view's right edge now points up the world's y axis.
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 10}), {0, 80.0f / 9, 0});
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    MakeCamera({0, 0, -10}, 5);
    // An enabled camera without the tag does not count as the main one.
    EXPECT_EQ(Camera::main(t.world), nullptr);
    Camera& tagged = MakeCamera({0, 0, -10}, 5);
    tagged.gameObject().SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::main(t.world), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(t.world), nullptr);
}

}  // namespace
