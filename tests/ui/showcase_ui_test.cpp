// The interface showcase draws its texts and widgets, and its widgets work.

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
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
        SDL_Color color;
        SDL_Rect region;
        int minimumPixels;
    };
    const Case cases[] = {
        {"title", {0xff, 0xd9, 0x66, 255}, {0, 0, 1280, 110}, 500},
        {"simplified Chinese", {0xff, 0xb3, 0xd9, 255}, {30, 300, 600, 80}, 300},
        {"traditional Chinese", {0xb3, 0xff, 0xd1, 255}, {30, 370, 600, 80}, 300},
        {"button", {0x3d, 0x6b, 0xff, 255}, {800, 160, 330, 100}, 15000},
    };
    testing_support::TestWorld w;
    w.world.scenes().LoadSceneNow("Scene-ShowcaseUI");
    testing_support::SoftwareRenderContext out;
    w.world.FindObjectOfType<engine::Canvas>()->Draw(out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(FindInk(out, c.color, c.region).close, c.minimumPixels);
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
    pointer.Tap({130, 40});  // the slider's left end
    EXPECT_FLOAT_EQ(w.world.Find("Glow")->GetComponent<engine::Image>()->color.a, 0);
}

}  // namespace
