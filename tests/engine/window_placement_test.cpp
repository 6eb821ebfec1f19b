// Windows on screens of any size: a window fits the usable area of the screen it opens on,
// keeping its shape, centred there; full screen covers the screen, and leaving it gives the
// window back its size.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/runtime/sdl_presentation.hpp"
#include "engine/runtime/window_placement.hpp"
#include "support/test_world.hpp"

namespace {

struct Placement {
    const char* name;
    engine::Size wanted;
    SDL_Rect usable;
    engine::WindowFrame frame;
    SDL_Rect placed;
};

class WindowPlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(WindowPlacementTest, FitsTheUsableAreaKeepingTheShape) {
    const Placement& p = GetParam();
    SDL_Rect placed = engine::PlaceWindow(p.wanted, p.usable, p.frame);
    EXPECT_EQ(placed.x, p.placed.x);
    EXPECT_EQ(placed.y, p.placed.y);
    EXPECT_EQ(placed.w, p.placed.w);
    EXPECT_EQ(placed.h, p.placed.h);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacementTest,
    ::testing::Values(
        Placement{"LargeScreen", {1280, 720}, {0, 0, 1920, 1080}, {}, {320, 180, 1280, 720}},
        Placement{"HalfOfTheScreen", {960, 540}, {0, 0, 1920, 1080}, {}, {480, 270, 960, 540}},
        Placement{"NarrowerScreen", {1280, 720}, {0, 0, 1024, 768}, {}, {0, 96, 1024, 576}},
        Placement{"SmallScreen", {1280, 720}, {0, 0, 800, 600}, {}, {0, 75, 800, 450}},
        Placement{"LowerScreen", {1280, 720}, {0, 0, 1600, 600}, {}, {266, 0, 1067, 600}},
        // A panel at the top and a window manager's title bar and borders.
        Placement{"BelowAPanelInAFrame", {1280, 720}, {0, 30, 1024, 738}, {20, 1, 5, 1}, {1, 119, 1022, 575}},
        Placement{"SecondScreen", {1280, 720}, {1920, 0, 1024, 768}, {}, {1920, 96, 1024, 576}},
        Placement{"NoRoomAtAll", {1280, 720}, {0, 0, 0, 0}, {}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL's dummy video driver has one screen of 1024 x 768, smaller than the default window.
class WindowOnASmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions windowed;
        windowed.headless = false;
        ASSERT_TRUE(presentation.Open(t.world, windowed));
    }
    SDL_Rect Window() {
        SDL_Rect r;
        SDL_GetWindowPosition(presentation.window(), &r.x, &r.y);
        SDL_GetWindowSize(presentation.window(), &r.w, &r.h);
        return r;
    }

    testing_support::TestWorld t;
    engine::SdlPresentation presentation{"test"};
};

TEST_F(WindowOnASmallScreenTest, TheWindowFitsAndFullScreenCoversTheScreen) {
    auto expect = [&](SDL_Rect expected) {
        SDL_Rect r = Window();
        EXPECT_EQ(r.x, expected.x);
        EXPECT_EQ(r.y, expected.y);
        EXPECT_EQ(r.w, expected.w);
        EXPECT_EQ(r.h, expected.h);
    };
    {
        SCOPED_TRACE("opened");
        expect({0, 96, 1024, 576});
    }
    engine::Display& display = t.world.platform().display();
    display.SetFullscreen(true);
    {
        SCOPED_TRACE("full screen");
        expect({0, 0, 1024, 768});
        EXPECT_EQ(display.size(), (engine::Size{1024, 768}));
    }
    display.SetFullscreen(false);
    {
        SCOPED_TRACE("back in a window");
        expect({0, 96, 1024, 576});
    }
    display.SetResolution(2000, 1000, false);
    {
        SCOPED_TRACE("a window larger than the screen");
        expect({0, 128, 1024, 512});
    }
}

}  // namespace
