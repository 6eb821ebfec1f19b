// The digit display: padding with zeros, leading digits of a number too long for its slots,
// and Resize hiding leading zeros and fitting the element's width.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/svg_number.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;

// Differs from the 14 that Resize gives a shown digit, so an untouched slot can be told from a
// resized one.
constexpr float kAuthoredSlotWidth = 20;

// The frames and slot widths are listed from left to right, one entry per slot, so both lists must
// be as long as the slot count.
struct NumberCase {
    const char* name;
    int slots;
    bool resize;
    int value;
    std::vector<int> frames;
    std::vector<float> slotWidths;
    float width;  // of the element
};

class SvgNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Builds the slots as children of the number, sets the value once and reads everything back
// without running a frame, so SetValue itself has to lay out the digits.
TEST_P(SvgNumberTest, ShowsTheDigits) {
    const NumberCase& p = GetParam();
    json slots = json::array();
    for (int i = 0; i < p.slots; ++i)
        slots.push_back(
            {{"name", "Digit " + std::to_string(i)},
             {"components",
              {{{"type", "RectTransform"}, {"SizeDelta", {kAuthoredSlotWidth, 28}}}, {{"type", "Image"}}}}});
    testing_support::TestWorld t;
    // The element is authored 60 wide. Without Resize it must stay so, even with two slots that
    // add up to only 40.
    engine::GameObject& number = t.Build({{"name", "Number"},
                                          {"components",
                                           {{{"type", "RectTransform"}, {"SizeDelta", {60, 28}}},
                                            {{"type", "SvgNumber"}, {"Resize", p.resize}}}},
                                          {"children", slots}});
    number.GetComponent<game::SvgNumber>()->SetValue(p.value);

    std::vector<int> frames;
    std::vector<float> widths;
    for (engine::Transform* slot : number.transform().children()) {
        frames.push_back(slot->gameObject().GetComponent<engine::Image>()->Frame);
        widths.push_back(slot->gameObject().GetComponent<engine::RectTransform>()->size().x);
    }
    EXPECT_EQ(frames, p.frames);
    EXPECT_EQ(widths, p.slotWidths);
    EXPECT_EQ(number.GetComponent<engine::RectTransform>()->size().x, p.width);
}

constexpr float W = kAuthoredSlotWidth;
// Without Resize, short numbers are padded and long ones keep their leading digits, so 123 on two
// slots shows 1 and 2, and a negative value shows zeros. With Resize each shown digit is 14 wide,
// leading zeros are 0 wide and the element takes the sum: 42 on three slots gives 0 + 14 + 14 =
// 28. Zero keeps one digit on three slots but none on two, and the last zero of 10 stays since it
// is not a leading one.
INSTANTIATE_TEST_SUITE_P(
    Values, SvgNumberTest,
    ::testing::Values(NumberCase{"seven on two slots", 2, false, 7, {0, 7}, {W, W}, 60},
                      NumberCase{"five on three slots", 3, false, 5, {0, 0, 5}, {W, W, W}, 60},
                      NumberCase{"123 on two slots", 2, false, 123, {1, 2}, {W, W}, 60},
                      NumberCase{"negative on two slots", 2, false, -4, {0, 0}, {W, W}, 60},
                      NumberCase{"resized five on three slots", 3, true, 5, {0, 0, 5}, {0, 0, 14}, 14},
                      NumberCase{"resized 42 on three slots", 3, true, 42, {0, 4, 2}, {0, 14, 14}, 28},
                      NumberCase{"resized zero on three slots", 3, true, 0, {0, 0, 0}, {0, 0, 14}, 14},
                      NumberCase{"resized zero on two slots", 2, true, 0, {0, 0}, {0, 0}, 0},
                      NumberCase{"resized 123 on two slots", 2, true, 123, {1, 2}, {14, 14}, 28},
                      NumberCase{"resized 10 on two slots", 2, true, 10, {1, 0}, {14, 14}, 28}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

// SetValue is not called here, so the 1 must come from the authored field. The slots name no
// RectTransform, yet the width is read from one, so a slot with an Image has to have it.
TEST(SvgNumberTest, ShowsItsAuthoredValueUntilSet) {
    testing_support::TestWorld t;
    engine::GameObject& number =
        t.Build({{"name", "Number"},
                 {"components", {{{"type", "SvgNumber"}, {"Value", 1}, {"Resize", true}}}},
                 {"children",
                  {{{"name", "Tens"}, {"components", {{{"type", "Image"}}}}},
                   {{"name", "Ones"}, {"components", {{{"type", "Image"}}}}}}}});
    EXPECT_EQ(number.transform().Find("Ones")->gameObject().GetComponent<engine::Image>()->Frame, 1);
    EXPECT_EQ(number.transform().Find("Tens")->gameObject().GetComponent<engine::RectTransform>()->size().x,
              0);
}

}  // namespace
