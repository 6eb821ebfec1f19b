// Images: stretched, fitted to their aspect, sliced, and tinted by their widget.

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "ink.hpp"
#include "ui_fixture.hpp"

namespace {

using ui_testing::json;

// framed.svg is 40 x 20: a red frame, 10 wide at the sides and 5 at top and bottom, around
// a white middle.
struct Probe {
    int x, y;     // output pixels
    char colour;  // 'r' red, 'w' white, 'g' green, 'k' the black background
};

char ColourAt(const testing_support::RenderFixture& r, int x, int y) {
    testing_support::Rgb p = r.Pixel(x, y);
    if (p.r > 200 && p.g > 200 && p.b > 200) return 'w';
    if (p.r > 200 && p.g < 60 && p.b < 60) return 'r';
    if (p.r < 60 && p.g > 200 && p.b < 60) return 'g';
    if (p.r < 40 && p.g < 40 && p.b < 40) return 'k';
    return '?';
}

TEST(ImageTest, ArtworkIsStretchedFittedSlicedOrPickedFromFrames) {
    struct Case {
        const char* name;
        json image;         // fields of the Image
        engine::Vec2 size;  // of its rectangle, in the middle of the output
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // At (540..740, 310..410).
        {"stretched",
         json::object(),
         {200, 100},
         {{544, 360, 'r'}, {640, 360, 'w'}, {640, 320, 'r'}, {585, 360, 'r'}, {595, 360, 'w'}}},
        // At (590..690, 310..410); the artwork at (590..690, 335..385).
        {"fitted",
         {{"PreserveAspect", true}},
         {100, 100},
         {{640, 320, 'k'}, {640, 340, 'r'}, {640, 360, 'w'}, {600, 360, 'r'}, {640, 395, 'k'}}},
        // At (540..740, 310..410); the borders keep their size: 20 and 10 pixels at a scale of 2.
        {"sliced",
         {{"Slice", {{"Left", 10}, {"Right", 10}, {"Top", 5}, {"Bottom", 5}}}, {"SliceScale", 2}},
         {200, 100},
         {{558, 360, 'r'},
          {562, 360, 'w'},
          {718, 360, 'w'},
          {722, 360, 'r'},
          {640, 318, 'r'},
          {640, 322, 'w'},
          {640, 398, 'w'},
          {640, 404, 'r'}}},
        // green.svg is all green; a frame index past the end shows the last frame.
        {"frames",
         {{"Frames", {"ui/framed.svg", "ui/green.svg"}}, {"Frame", 5}},
         {200, 100},
         {{544, 360, 'g'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::RenderFixture r;
        json image = c.image;
        image["type"] = "Image";
        image["Art"] = "ui/framed.svg";
        r.test.Build(ui_testing::CanvasOf({ui_testing::Element("image", {0, 0}, c.size, {image})}));
        r.Draw();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(ColourAt(r, p.x, p.y), p.colour);
        }
    }
}

TEST(ImageTest, TintAndAlphaApplyOnce) {
    struct Case {
        const char* art;  // null for a plain colour
        const char* color;
        testing_support::Rgb expected;  // over black
    };
    const Case cases[] = {
        {nullptr, "#ffffff80", {128, 128, 128}},
        {"ui/green.svg", "#ffffff80", {0, 128, 0}},
        {"ui/green.svg", "#80808080", {0, 64, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.art ? c.art : "plain") + " " + c.color);
        testing_support::RenderFixture r;
        json image{{"type", "Image"}, {"Color", c.color}};
        if (c.art) image["Art"] = c.art;
        r.test.Build(ui_testing::CanvasOf({ui_testing::Element("image", {0, 0}, {200, 100}, {image})}));
        r.Draw();
        EXPECT_TRUE(testing_support::Near(r.Pixel(640, 360), c.expected));
    }
}

TEST(ImageTest, AButtonTintsItsGraphicWhilePressedAndWhenNotInteractable) {
    testing_support::RenderFixture r;
    r.test.Build(ui_testing::CanvasOf({ui_testing::Element(
        "button", {0, 0}, {200, 100},
        {{{"type", "Image"}, {"Color", "#ffffff"}},
         {{"type", "Button"}, {"PressedColor", "#808080"}, {"DisabledColor", "#ff0000"}}})}));
    auto colourAtCentre = [&] {
        r.Draw();
        return r.Pixel(640, 360);
    };
    EXPECT_EQ(colourAtCentre(), (testing_support::Rgb{255, 255, 255}));
    ui_testing::Pointer pointer(r.test.world);
    pointer.Press({0, 0});
    EXPECT_EQ(colourAtCentre(), (testing_support::Rgb{128, 128, 128}));
    pointer.Release({0, 0});
    EXPECT_EQ(colourAtCentre(), (testing_support::Rgb{255, 255, 255}));
    r.test.world.FindObjectOfType<engine::Button>()->SetInteractable(false);
    EXPECT_EQ(colourAtCentre(), (testing_support::Rgb{255, 0, 0}));
}

}  // namespace
