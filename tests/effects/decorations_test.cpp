// The decorative behaviours: a tint fading back to exactly its first colour, the sorting order
// that follows the comet's height, and a texture scroll that keeps its phase.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/effects/colorize.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Color;
using nlohmann::json;
using testing_support::kFrame;

// Red and blue must equal Color0 and Color1 in the fixture's description. Blue is half transparent
// so that the blend of alpha is tested too.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 0.5f};
const Color kGreen{0, 1, 0, 1};

// The flare starts with Value 1, which is Color1 in full, and without a rate of change unless a
// test sets one.
class ColorizeTest : public ::testing::Test {
protected:
    ColorizeTest() {
        // The id is there so that the Colorize component can refer to the renderer on its own
        // object.
        engine::GameObject& flare = t.Build({{"id", "flare"},
                                             {"name", "Flare"},
                                             {"components",
                                              {{{"type", "SvgRenderer"}, {"Art", "art/fx/particle.svg"}},
                                               {{"type", "Colorize"},
                                                {"Renderer", {{"ref", "flare"}}},
                                                {"Color0", {1, 0, 0, 1}},
                                                {"Color1", {0, 0, 1, 0.5}},
                                                {"Value", 1}}}}});
        renderer = flare.GetComponent<engine::SvgRenderer>();
        colorize = flare.GetComponent<game::Colorize>();
    }
    testing_support::TestWorld t;
    engine::SvgRenderer* renderer = nullptr;
    game::Colorize* colorize = nullptr;
};

TEST_F(ColorizeTest, AFadeFromOneBlendsBackToExactlyColor0InTwoSecondsAndSetsItOnce) {
    colorize->ValueOverTime = -0.5f;
    // A frame of zero length applies the blend without moving Value, so the colour is still
    // exactly Color1.
    t.Frames(1, 0);
    EXPECT_EQ(renderer->Color, kBlue);
    // Sixty frames are one second, which takes Value from 1 to 0.5. Alpha is then halfway between
    // 1 and 0.5, that is 0.75.
    t.Frames(60);
    EXPECT_NEAR(colorize->Value, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->Color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->Color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->Color.a, 0.75f, 1e-4f);
    // Two seconds, a frame for the rounding of the steps, and the frame that sets Color0 at 0.
    t.Frames(62);
    EXPECT_EQ(colorize->Value, 0);
    EXPECT_EQ(renderer->Color, kRed);
    // At rest it leaves the renderer alone.
    renderer->SetColor(kGreen);
    // Green is neither end of the blend, so any further write by the component would show.
    t.Frames(10);
    EXPECT_EQ(renderer->Color, kGreen);
}

// With no rate set, Value stays as assigned. At 0.25 the colour is a quarter of the way from red
// to blue: (0.75, 0, 0.25, 0.875).
TEST_F(ColorizeTest, AValueWithoutChangeHoldsItsBlend) {
    colorize->Value = 0.25f;
    t.Frames(30);
    EXPECT_EQ(colorize->Value, 0.25f);
    EXPECT_EQ(renderer->Color, engine::Lerp(kRed, kBlue, 0.25f));
}

struct DepthCase {
    const char* name;
    float y;  // the object's height; the comet's is 3
    bool behind;
};

class DynamicSortingOrderTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DynamicSortingOrderTest, AnObjectUpTo125BelowTheCometIsDrawnBehindIt) {
    testing_support::TestWorld t;
    t.Build({{"name", "Comet"}, {"tag", "Player"}, {"position", {0, 3}}});
    engine::GameObject& rock =
        t.Build({{"name", "Rock"},
                 {"position", {4, GetParam().y}},
                 {"components",
                  {{{"type", "SvgRenderer"}, {"Art", "art/fx/particle.svg"}, {"SortingOrder", 5}},
                   {{"type", "DynamicSortingOrder"}, {"Behind", -1}, {"InFront", 20}}}}});
    t.Frames(1);
    EXPECT_EQ(rock.GetComponent<engine::SvgRenderer>()->SortingOrder, GetParam().behind ? -1 : 20);
}

// GoogleTest does not accept spaces in parameter names, so the readable names go through
// ParamName.
INSTANTIATE_TEST_SUITE_P(Heights, DynamicSortingOrderTest,
                         ::testing::Values(DepthCase{"above the comet", 5, true},
                                           DepthCase{"exactly 1.25 below", 1.75f, true},
                                           DepthCase{"slightly lower", 1.74f, false},
                                           DepthCase{"far below", -4, false}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST(ScrollingTextureTest, ScrollsAtItsRateAndKeepsThePhaseWhileTheSpriteIsOff) {
    testing_support::TestWorld t;
    engine::GameObject& band = t.Build({{"name", "Band"},
                                        {"components",
                                         {{{"type", "SpriteRenderer"}, {"Art", "art/fx/particle.svg"}},
                                          {{"type", "ScrollingTexture"}, {"ScrollRate", {0.5, -0.25}}}}}});
    auto* sprite = band.GetComponent<engine::SpriteRenderer>();
    t.Frames(1, 0);
    // 120 frames are 2 s, so the offset moves by 0.5 * 2 = 1 and -0.25 * 2 = -0.5. It is not
    // wrapped at 1.
    t.Frames(120);
    EXPECT_NEAR(sprite->TextureOffset.x, 1, 1e-4f);
    EXPECT_NEAR(sprite->TextureOffset.y, -0.5f, 1e-4f);
    // While the sprite is off its offset stays put, but the scroll's time runs on. After 1 s off
    // and one frame on, the offset jumps to where 3 s and a frame would have brought it: 1.5 and
    // -0.75, plus one frame's share.
    sprite->SetEnabled(false);
    t.Frames(60);
    EXPECT_NEAR(sprite->TextureOffset.x, 1, 1e-4f);
    sprite->SetEnabled(true);
    t.Frames(1);
    EXPECT_NEAR(sprite->TextureOffset.x, 1.5f + 0.5f * kFrame, 1e-4f);
    EXPECT_NEAR(sprite->TextureOffset.y, -0.75f - 0.25f * kFrame, 1e-4f);
}

}  // namespace
