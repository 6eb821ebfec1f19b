// Rectangles from anchors, pivot, position and size; canvas scaling; rows.

#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Vec2;
using ui_testing::json;

// The tolerance leaves room for float rounding in the layout's sums.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The element's corners, bottom left and top right, in world space.
std::pair<Vec2, Vec2> Corners(const engine::GameObject& o) {
    engine::Quad q = o.GetComponent<engine::RectTransform>()->worldQuad();
    return {q[0], q[2]};
}

struct RectCase {
    const char* name;
    json rect;  // fields of the child's RectTransform
    float scale;
    Vec2 min, max;
};

// With no anchors or pivot given, the child hangs from the parent's centre: position (10, 20) and
// size 100 x 50 give x from 10 - 50 = -40 to 60 and y from 20 - 25 = -5 to 45. Where the anchors
// are apart, SizeDelta is added to the span between them, so the stretched child is 400 - 20 = 380
// wide. Scaling keeps the pivot in place: from (-200, -100), 10 units at scale 2 reach (-180,
// -80).
TEST(LayoutTest, ChildRectanglesFollowAnchorsPivotPositionSizeAndScale) {
    // The parent is 400 x 200, centred on the origin.
    const RectCase cases[] = {
        {"centred", {{"AnchoredPosition", {10, 20}}, {"SizeDelta", {100, 50}}}, 1, {-40, -5}, {60, 45}},
        {"bottom left",
         {{"AnchorMin", {0, 0}},
          {"AnchorMax", {0, 0}},
          {"Pivot", {0, 0}},
          {"AnchoredPosition", {5, 5}},
          {"SizeDelta", {50, 50}}},
         1,
         {-195, -95},
         {-145, -45}},
        {"top right",
         {{"AnchorMin", {1, 1}},
          {"AnchorMax", {1, 1}},
          {"Pivot", {1, 1}},
          {"AnchoredPosition", {-10, -10}},
          {"SizeDelta", {40, 20}}},
         1,
         {150, 70},
         {190, 90}},
        {"stretched with margins",
         {{"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {-20, -10}}},
         1,
         {-190, -95},
         {190, 95}},
        {"top bar",
         {{"AnchorMin", {0, 1}},
          {"AnchorMax", {1, 1}},
          {"Pivot", {0.5, 1}},
          {"AnchoredPosition", {0, -5}},
          {"SizeDelta", {0, 30}}},
         1,
         {-200, 65},
         {200, 95}},
        {"scaled about its pivot",
         {{"AnchorMin", {0, 0}}, {"AnchorMax", {0, 0}}, {"Pivot", {0, 0}}, {"SizeDelta", {10, 10}}},
         2,
         {-200, -100},
         {-180, -80}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld w;
        // The cases are const and list only the fields they set, so the component's type is added
        // to a copy.
        json rect = c.rect;
        rect["type"] = "RectTransform";
        auto& parent = w.Build(
            {{"name", "Parent"},
             {"components", {{{"type", "RectTransform"}, {"SizeDelta", {400, 200}}}}},
             {"children", {{{"name", "Child"}, {"scale", {c.scale, c.scale, 1}}, {"components", {rect}}}}}});
        // There is no canvas above the parent in this test, so the layout is started by hand.
        parent.GetComponent<engine::RectTransform>()->LayOutTree();
        auto [min, max] = Corners(parent.transform().GetChild(0)->gameObject());
        ExpectNear(min, c.min);
        ExpectNear(max, c.max);
    }
}

// A match of 0 follows the width and 1 the height, so 1920 x 720 gives 1.5 or 1 against 1280 x
// 720. In between the two ratios blend as powers: at 0.5, a width ratio of 1 and a height ratio of
// 2 give the square root of 2, not 1.5.
TEST(LayoutTest, CanvasesScaleFromTheReferenceResolution) {
    struct Case {
        engine::Size screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 1, 1},    {{2560, 1440}, 0, 2},           {{1920, 720}, 1, 1},
        {{1920, 720}, 0, 1.5f}, {{1280, 1440}, 0.5f, 1.41421f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + " match " +
                     std::to_string(c.match));
        testing_support::TestWorld w;
        json corner = ui_testing::Element("Corner", {0, 0}, {100, 50});
        // update replaces just these keys of the element's RectTransform, its first component, so
        // the position and size set above stay.
        corner["components"][0].update(json{{"AnchorMin", {1, 1}}, {"AnchorMax", {1, 1}}, {"Pivot", {1, 1}}});
        json canvas = ui_testing::CanvasOf({corner});
        canvas["components"][0]["MatchWidthOrHeight"] = c.match;
        auto& root = w.Build(canvas);
        root.GetComponent<engine::Canvas>()->LayOut(c.screen);
        EXPECT_NEAR(root.GetComponent<engine::Canvas>()->scaleFactor(), c.scale, 1e-4f);
        // An element in the top right corner stays there, scaled.
        auto [min, max] = Corners(*w.world.Find("Corner"));
        Vec2 screen(c.screen.width, c.screen.height);
        // The canvas maps to pixels with the origin at the bottom left, so its top right corner is
        // the screen size itself. At 2560 x 1440 and scale 2 the element's other corner is (2560 -
        // 200, 1440 - 100) = (2360, 1340).
        ExpectNear(max, screen);
        ExpectNear(min, screen - Vec2(100, 50) * c.scale);
    }
}

// Changes go both ways here: a moved transform has to update the anchored position, and a size set
// directly has to be turned into a size delta that depends on the anchors.
TEST(LayoutTest, MovingTheTransformShiftsTheAnchoredPositionAndSizesHoldWithTheAnchors) {
    testing_support::TestWorld w;
    json bar = ui_testing::Element("Bar", {0, 0}, {0, 20});
    // The anchors span the full width at half height, so a size delta of 0 across means as wide as
    // the canvas.
    bar["components"][0].update(json{{"AnchorMin", {0, 0.5}}, {"AnchorMax", {1, 0.5}}});
    auto& canvas = w.Build(ui_testing::CanvasOf({bar}));
    canvas.GetComponent<engine::Canvas>()->LayOut({1280, 720});
    auto* rect = w.world.Find("Bar")->GetComponent<engine::RectTransform>();

    // The bar's anchors and pivot centre on the canvas's middle, so the local and the anchored
    // position are the same numbers.
    rect->transform().SetLocalPosition({30, 40, 0});
    ExpectNear(rect->anchoredPosition(), {30, 40});
    canvas.GetComponent<engine::Canvas>()->LayOut({2560, 720});  // wider: the canvas unit stays one pixel
    ExpectNear(rect->anchoredPosition(), {30, 40});
    ExpectNear(Vec2(rect->transform().localPosition()), {30, 40});

    rect->SetWidth(100);
    EXPECT_FLOAT_EQ(rect->size().x, 100);
    // The anchors now span 2560 units, so a width of 100 needs a delta of 100 - 2560 = -2460. The
    // vertical anchors coincide, so there the delta is the height itself.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, -2460);
    rect->SetHeight(10);
    EXPECT_FLOAT_EQ(rect->size().y, 10);
}

TEST(LayoutTest, RowsPlaceActiveChildrenWithSpacingPaddingAndAlignment) {
    struct Case {
        const char* alignment;
        const char* verticalAlignment;
        float firstLeft;    // the first child's left edge, from the row's left edge
        float childBottom;  // from the row's bottom edge
    };
    // Children 100, 30 (a spacer) and 100 wide, 10 apart: 250 in all, in a row 400 x 100 with
    // 20 of padding on the left and 10 at the top and bottom.
    const Case cases[] = {
        {"Left", "Top", 20, 50}, {"Center", "Middle", 85, 30}, {"Right", "Bottom", 150, 10}};
    // Left starts at the padding, 20. Center puts the 250 in the middle of 20..400, at 210 - 125 =
    // 85, and Right ends at 400, so it starts at 150. Upwards the room is 10..90: a child 40 high
    // has its bottom at 50, 30 or 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + c.verticalAlignment);
        testing_support::TestWorld w;
        // An inactive child must cost neither its width nor a gap; counting it would put 60 more
        // between A and Spacer.
        json hidden = ui_testing::Element("Hidden", {0, 0}, {50, 40});
        hidden["active"] = false;
        // Shrunk to nothing along the row (a hidden item's animation), it takes no room either.
        json shrunk = ui_testing::Element("Shrunk", {0, 0}, {60, 40});
        json row = ui_testing::Element(
            "Row", {0, 0}, {400, 100},
            {{{"type", "HorizontalLayout"},
              {"Spacing", 10},
              {"Padding", {{"Left", 20}, {"Top", 10}, {"Bottom", 10}}},
              {"Alignment", c.alignment},
              {"VerticalAlignment", c.verticalAlignment}}},
            {ui_testing::Element("A", {0, 0}, {100, 40}), hidden, shrunk,
             ui_testing::Element("Spacer", {0, 0}, {30, 10}), ui_testing::Element("B", {0, 0}, {100, 40})});
        engine::GameObject& built = w.Build(row);
        // Scaled after the build and before the layout, so the layout sees a child that is active
        // but has no width. Counting its size and gap would push Spacer 70 further from A.
        w.world.Find("Shrunk")->transform().SetLocalScale({0, 1, 1});
        built.GetComponent<engine::RectTransform>()->LayOutTree();
        // The row is 400 x 100 and centred on the origin, so this is its bottom left corner.
        Vec2 rowMin(-200, -50);
        auto left = [&](const char* name) { return Corners(*w.world.Find(name)).first.x - rowMin.x; };
        EXPECT_NEAR(left("A"), c.firstLeft, 1e-3f);
        // A's width and one gap make 110; Spacer's 30 and another gap put B at 150.
        EXPECT_NEAR(left("Spacer"), c.firstLeft + 110, 1e-3f);
        EXPECT_NEAR(left("B"), c.firstLeft + 150, 1e-3f);
        EXPECT_NEAR(Corners(*w.world.Find("B")).first.y - rowMin.y, c.childBottom, 1e-3f);
    }
}

}  // namespace
