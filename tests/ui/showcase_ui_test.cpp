// The interface showcase draws its texts and widgets, and its widgets work.

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ink.hpp"
#include "ui_fixture.hpp"

namespace {

using ui_testing::FindInk;

TEST(ShowcaseUiTest, DrawsItsTextsAndWidgets) {
    struct Case {
        const char* what;
        testing_support::Rgb color;
        SDL_Rect region;
        int minimumPixels;
    };
    const Case cases[] = {
        {"title", {0xff, 0xd2, 0x3f}, {0, 0, 1280, 110}, 500},
        {"simplified Chinese", {0xff, 0x9a, 0xe0}, {60, 310, 600, 70}, 300},
        {"traditional Chinese", {0x7c, 0xff, 0x6b}, {60, 380, 600, 70}, 300},
        {"the button's label", {0xff, 0xff, 0xff}, {820, 170, 280, 60}, 300},
        {"the slider's fill", {0xff, 0xd2, 0x3f}, {750, 300, 200, 20}, 1500},
    };
    testing_support::RenderFixture r;
    r.test.world.scenes().LoadSceneNow("Scene-ShowcaseUI");
    r.Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(FindInk(r, c.color, c.region).close, c.minimumPixels);
    }
}

TEST(ShowcaseUiTest, ItsButtonSliderAndTogglesAreBound) {
    testing_support::TestWorld w;
    w.world.scenes().LoadSceneNow("Scene-ShowcaseUI");
    auto& status = *w.world.Find("Status")->GetComponent<engine::Text>();
    ui_testing::Pointer pointer(w.world);

    pointer.Tap({320, 150});
    EXPECT_EQ(status.text, "Button clicked ★");
    pointer.Tap({440, -60});
    EXPECT_EQ(status.text, "Window");
    EXPECT_FALSE(w.world.Find("Full Screen")->GetComponent<engine::Toggle>()->isOn());
    pointer.Tap({130, 50});  // the slider's left end
    EXPECT_FLOAT_EQ(w.world.Find("Glow")->GetComponent<engine::Image>()->color.a, 0);
}

}  // namespace
