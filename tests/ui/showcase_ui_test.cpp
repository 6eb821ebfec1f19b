// The showcase's interface page (half size, in the bottom right quarter of the screen) draws
// its texts and widgets, and its widgets work.

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ink.hpp"
#include "ui_fixture.hpp"

namespace {

using ui_testing::FindInk;

// A region of the page as laid out at full size (SDL's frame) on the screen.
SDL_Rect OnScreen(SDL_Rect page) {
    return {640 + page.x / 2, 360 + page.y / 2, page.w / 2, page.h / 2};
}

// A position on the page as laid out at full size (canvas units from the screen's centre).
engine::Vec2 OnCanvas(engine::Vec2 page) {
    return engine::Vec2(320, -180) + page / 2.0f;
}

TEST(ShowcaseUiTest, DrawsItsTextsAndWidgets) {
    struct Case {
        const char* what;
        testing_support::Rgb color;
        SDL_Rect pageRegion;
        int minimumPixels;  // at full size
    };
    const Case cases[] = {
        {"title", {0xff, 0xd2, 0x3f}, {0, 0, 1280, 110}, 500},
        {"simplified Chinese", {0xff, 0x9a, 0xe0}, {60, 310, 600, 70}, 300},
        {"traditional Chinese", {0x7c, 0xff, 0x6b}, {60, 380, 600, 70}, 300},
        {"the button's label", {0xff, 0xff, 0xff}, {820, 170, 280, 60}, 300},
        {"the slider's fill", {0xff, 0xd2, 0x3f}, {750, 300, 200, 20}, 1500},
    };
    testing_support::RenderFixture r;
    engine::Scenes(r.test.world).LoadSceneNow("Scene-Showcase");
    r.Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(FindInk(r, c.color, OnScreen(c.pageRegion)).close, c.minimumPixels / 4);
    }
}

TEST(ShowcaseUiTest, ItsButtonSliderAndTogglesAreBound) {
    testing_support::TestWorld w;
    engine::Scenes(w.world).LoadSceneNow("Scene-Showcase");
    auto& status = *w.world.Find("Status")->GetComponent<engine::Text>();
    ui_testing::Pointer pointer(w.world);

    pointer.Tap(OnCanvas({320, 150}));
    EXPECT_EQ(status.String, "Button clicked ★");
    pointer.Tap(OnCanvas({440, -60}));
    EXPECT_EQ(status.String, "Window");
    EXPECT_FALSE(w.world.Find("Full Screen")->GetComponent<engine::Toggle>()->isOn());
    pointer.Tap(OnCanvas({130, 50}));  // the slider's left end
    EXPECT_FLOAT_EQ(w.world.Find("Glow Star")->GetComponent<engine::Image>()->Color.a, 0);
}

}  // namespace
