/*
 * Turns UTF-8 text into measured lines for drawing. LayOutText decodes the text, picks a font for
 * each character and collects a paragraph up to each line break; BreakParagraph then splits it
 * into lines, which Line and Runs measure. The block's size and ascent come last, from the fonts
 * used and the finished lines.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>

#include "engine/text/font_cache.hpp"
#include "engine/text/glyph_coverage.hpp"
#include "engine/text/utf8.hpp"

namespace engine {

namespace {
// Characters of one paragraph with the font chosen for each.
struct Paragraph {
    // The two sequences run in parallel: fonts[i] belongs to chars[i], and no font is null.
    std::u32string chars;
    std::vector<TTF_Font*> fonts;
};

// Ideographs, kana, hangul and full-width forms: a line may break on either side of them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Needs i >= 1, since it looks at the character before the break.
bool CanBreakBefore(const std::u32string& chars, size_t i) {
    return chars[i - 1] == U' ' || IsWide(chars[i]) || IsWide(chars[i - 1]);
}

std::vector<TextRun> Runs(const Paragraph& p, size_t begin, size_t end) {
    std::vector<TextRun> runs;
    for (size_t i = begin; i < end;) {
        size_t j = i;
        // Comparing pointers is enough, because the cache returns one pointer per face and size.
        while (j < end && p.fonts[j] == p.fonts[i])
            ++j;
        TextRun run{p.fonts[i], EncodeUtf8(std::u32string_view(p.chars).substr(i, j - i)), 0};
        TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, nullptr);
        runs.push_back(std::move(run));
        i = j;
    }
    return runs;
}

TextLine Line(const Paragraph& p, size_t begin, size_t end) {
    TextLine line{Runs(p, begin, end), 0};
    for (const TextRun& r : line.runs)
        line.width += r.width;
    return line;
}

size_t TrimEnd(const Paragraph& p, size_t begin, size_t end) {
    while (end > begin && p.chars[end - 1] == U' ')
        --end;
    return end;
}

// Greedy filling: each line takes as many break-separated pieces as fit.
void BreakParagraph(const Paragraph& p, int wrapWidth, std::vector<TextLine>& out) {
    size_t n = p.chars.size();
    size_t start = 0;
    do {
        // An empty paragraph passes through here once and yields an empty line, so "a\n\nb" takes
        // three lines.
        TextLine whole = Line(p, start, n);
        if (wrapWidth <= 0 || whole.width <= wrapWidth) {
            out.push_back(std::move(whole));
            return;
        }
        size_t end = start;
        // Trailing spaces do not count towards the width. At 10 pixels a character and a wrap
        // width of 50, "aa bb cc" can break at 3 and 6; "aa bb" measures exactly 50, so end
        // becomes 6 and "cc" is left for the next line.
        for (size_t i = start + 1; i < n; ++i) {
            if (!CanBreakBefore(p.chars, i)) continue;
            if (Line(p, start, TrimEnd(p, start, i)).width > wrapWidth) break;
            end = i;
        }
        if (end == start) {
            // Not even the first piece fits, so it is cut between characters. Taking at least one
            // character, however wide, keeps the loop moving. At 10 pixels a character and a wrap
            // width of 35, "abcdef" becomes "abc" and "def".
            end = start + 1;
            while (end < n && Line(p, start, end + 1).width <= wrapWidth)
                ++end;
        }
        out.push_back(Line(p, start, TrimEnd(p, start, end)));
        start = end;
        while (start < n && p.chars[start] == U' ')
            ++start;
    } while (start < n);
}
}  // namespace

TextBlock LayOutText(const FontAsset& font, int pixelSize, std::string_view text, int wrapWidth) {
    TextBlock block;
    TTF_Font* primary = OpenFont(font, pixelSize);
    if (!primary || text.empty()) return block;
    // The primary font counts even if no character uses it, so the line height never falls below
    // its own.
    std::vector<TTF_Font*> used{primary};
    Paragraph paragraph;
    auto finishParagraph = [&] {
        BreakParagraph(paragraph, wrapWidth, block.lines);
        paragraph = {};
    };
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            finishParagraph();
            continue;
        }
        TTF_Font* face = OpenFont(FontForCharacter(font, c), pixelSize);
        if (!face) face = primary;
        if (std::ranges::find(used, face) == used.end()) used.push_back(face);
        paragraph.chars.push_back(c);
        paragraph.fonts.push_back(face);
    }
    // The last paragraph has no line break to end it; text that ends in '\n' gets a final empty
    // line here.
    finishParagraph();
    for (TTF_Font* face : used) {
        block.lineHeight = std::max(block.lineHeight, TTF_FontLineSkip(face));
        block.ascent = std::max(block.ascent, TTF_FontAscent(face));
    }
    for (const TextLine& line : block.lines)
        block.width = std::max(block.width, line.width);
    return block;
}

}  // namespace engine
