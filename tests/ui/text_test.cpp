// Text: glyph coverage of the fonts, line breaking, and drawing in the text's colour where
// its alignment puts it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/content_error.hpp"
#include "engine/text/glyph_coverage.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/text.hpp"
#include "ink.hpp"
#include "ui_fixture.hpp"

namespace {

using ui_testing::FindInk;
using ui_testing::Ink;
using ui_testing::json;

// The font comes through the world's asset store, so a test can load several fonts from one world.
engine::Font LoadFont(testing_support::TestWorld& w, const std::string& path) {
    return w.world.assets().Load<engine::FontAsset>(path);
}

// Missing characters are those that neither the font nor its fallbacks can draw, so an empty
// result means full coverage. For "★中" in DejaVu Sans the star is found and only "中" is left over.
TEST(TextTest, FontsWithTheirFallbacksCoverTheirLanguages) {
    struct Case {
        const char* font;
        const char* text;
        const char* missing;
    };
    const Case cases[] = {
        {"fonts/comfortaa.json", "Press, drag & release! 1-7 (par 3)", ""},
        {"fonts/comfortaa.json", "★ 3/5", ""},  // the star comes from DejaVu Sans
        {"fonts/comfortaa.json", "彗星", "彗星"},
        {"fonts/dejavu_sans.json", "★中", "中"},
        {"fonts/noto_sans_sc.json", "简体中文：彗星 ★", ""},
        {"fonts/noto_sans_tc.json", "繁體中文：彗星 ★", ""},
    };
    testing_support::TestWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.text);
        EXPECT_EQ(engine::EncodeUtf8(engine::MissingCharacters(*LoadFont(w, c.font), c.text)), c.missing);
    }
    engine::Font comfortaa = LoadFont(w, "fonts/comfortaa.json");
    // DejaVu Sans has an A as well, so this pins the order of the search: the font's own glyph
    // wins, and a fallback is used just for what the font lacks, such as the star.
    EXPECT_EQ(engine::FontForCharacter(*comfortaa, U'A').name, "Comfortaa");
    EXPECT_EQ(engine::FontForCharacter(*comfortaa, U'★').name, "DejaVu Sans");
}

// The loop has to be refused while loading, before any text asks for a character and the fallbacks
// are followed.
TEST(TextTest, FallbacksMustNotLeadBackToTheFont) {
    testing_support::TestWorld w;
    EXPECT_THROW(LoadFont(w, "fonts/loop_a.json"), engine::ContentError);
}

// The sample has characters of one, two, three and four bytes. In malformed input, the cut-off
// star E2 98 gives one U+FFFD for each of its two bytes, while C3 followed by "(" gives one mark
// and keeps the "(", so a bad lead byte does not swallow the valid character after it.
TEST(TextTest, Utf8RoundTripsAndMarksMalformedBytes) {
    EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x98\x85\xF0\x9F\x9A\x80"), U"aé★🚀");
    EXPECT_EQ(engine::EncodeUtf8(U"aé★🚀"), "a\xC3\xA9\xE2\x98\x85\xF0\x9F\x9A\x80");
    EXPECT_EQ(engine::DecodeUtf8("a\xE2\x98"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(engine::DecodeUtf8("\xC3("), U"\uFFFD(");
}

TEST(TextTest, WrappedLinesFitTheWidthAndKeepEveryCharacter) {
    struct Case {
        const char* font;
        const char* text;
        int wrapWidth;
        size_t minimumLines;
    };
    // A wrap width of 0 turns wrapping off, so the third text breaks at its newlines alone and the
    // empty line between them counts, making three. The long word must split inside itself, and
    // the Chinese text has no spaces to break at. The line counts are lower bounds because the
    // exact number depends on glyph widths.
    const Case cases[] = {
        {"fonts/comfortaa.json", "Press anywhere, drag back to aim and release to launch.", 200, 3},
        {"fonts/comfortaa.json", "Unbreakablelongwordthatmustsplit", 120, 3},
        {"fonts/comfortaa.json", "Two\n\nparagraphs", 0, 3},
        {"fonts/noto_sans_sc.json", "按住拖动松开发射彗星按住拖动松开发射彗星", 150, 3},
    };
    testing_support::TestWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextBlock block = engine::LayOutText(*LoadFont(w, c.font), 24, c.text, c.wrapWidth);
        EXPECT_GE(block.lines.size(), c.minimumLines);
        std::string joined;
        for (const engine::TextLine& line : block.lines) {
            // With a wrap width of 0 there is no limit to compare with, and a line with any text
            // would be wider than 0.
            if (c.wrapWidth > 0) {
                EXPECT_LE(line.width, c.wrapWidth);
            }
            for (const engine::TextRun& run : line.runs)
                joined += run.utf8;
        }
        std::string expected = c.text;
        // Line breaks may drop spaces and newlines, so both are taken out of the expected text.
        // From the joined runs only spaces are removed, so a newline left inside a run still fails
        // the comparison.
        std::erase_if(expected, [](char ch) { return ch == ' ' || ch == '\n'; });
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected);
    }
}

TEST(TextTest, TextIsDrawnInItsColourWhereItsAlignmentPutsIt) {
    struct Case {
        engine::HorizontalAlign alignment;
        engine::VerticalAlign verticalAlignment;
        const char* font;
        const char* text;
    };
    using H = engine::HorizontalAlign;
    using V = engine::VerticalAlign;
    const Case cases[] = {
        {H::Left, V::Top, "fonts/comfortaa.json", "HHHH"},
        {H::Right, V::Bottom, "fonts/comfortaa.json", "HHHH"},
        {H::Center, V::Middle, "fonts/comfortaa.json", "HHHH"},
        {H::Left, V::Top, "fonts/comfortaa.json", "★★"},  // a run of the fallback font
        {H::Center, V::Middle, "fonts/noto_sans_sc.json", "简体中文"},
    };
    // The text's rectangle on the output: 600 x 200 in the middle of the screen.
    const int left = 340, right = 940, top = 260, bottom = 460;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.alignment) + " " + engine::EnumName(c.verticalAlignment) + " " +
                     c.text);
        testing_support::RenderFixture r;
        r.test.Build(ui_testing::CanvasOf(
            {ui_testing::Element("label", {0, 0}, {600, 200},
                                 {{{"type", "Text"},
                                   {"String", c.text},
                                   {"Font", c.font},
                                   {"FontSize", 60},
                                   {"Color", "#ff2020"},
                                   {"Alignment", engine::EnumName(c.alignment)},
                                   {"VerticalAlignment", engine::EnumName(c.verticalAlignment)}}})}));
        r.Draw();
        Ink ink = FindInk(r, {255, 32, 32});
        // Enough pixels in the exact colour must exist first, as the edges compared below mean
        // nothing without ink.
        EXPECT_GT(ink.exact, 50);
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, right);
        EXPECT_GE(ink.top, top);
        EXPECT_LE(ink.bottom, bottom);
        // The ink's edge (or middle) meets the rectangle's, give or take the glyphs' side
        // bearings, the ascent above capitals and the descent below the baseline.
        const float slack = 25;
        float h = engine::AlignFactor(c.alignment), v = engine::AlignFactor(c.verticalAlignment);
        // The factor picks the point to compare: 0 takes the left edges, 0.5 the middles and 1 the
        // right edges, so centred text is expected around x 640. The vertical check runs from
        // bottom to top, since y grows downwards on the screen, and 0.5 gives y 360.
        EXPECT_NEAR(engine::Lerp(ink.left, ink.right, h), engine::Lerp(left, right, h), slack);
        EXPECT_NEAR(engine::Lerp(ink.bottom, ink.top, v), engine::Lerp(bottom, top, v), slack);
    }
}

TEST(TextTest, ANewColourOrStringShowsAtTheNextDraw) {
    testing_support::RenderFixture r;
    r.test.Build(ui_testing::CanvasOf({ui_testing::Element("label", {0, 0}, {600, 200},
                                                           {{{"type", "Text"},
                                                             {"String", "HHHH"},
                                                             {"Font", "fonts/comfortaa.json"},
                                                             {"FontSize", 60},
                                                             {"Color", "#ff2020"}}})}));
    auto* text = r.test.world.FindObjectOfType<engine::Text>();
    r.Draw();
    Ink red = FindInk(r, {255, 32, 32});
    // 0.125 of 255 is 31.875, which rounds to the 32 searched for below.
    text->SetColor({0.125f, 1, 0.125f, 1});
    r.Draw();
    // No red may remain, so the old drawing must be gone and not merely painted over in part.
    EXPECT_EQ(FindInk(r, {255, 32, 32}).exact, 0);
    Ink green = FindInk(r, {32, 255, 32});
    // A new colour must not change the layout, so the ink stays exactly as wide as before.
    EXPECT_EQ(green.right - green.left, red.right - red.left);
    text->SetText("HH");
    r.Draw();
    green = FindInk(r, {32, 255, 32});
    // Two of the four letters take about half the width; the limit of two thirds leaves room for
    // the spacing between letters but still fails if the old string is drawn.
    EXPECT_LT(green.right - green.left, (red.right - red.left) * 2 / 3);
}

}  // namespace
