#pragma once
// Text laid out at a pixel size: split into lines, each line into runs of one font.

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"

namespace engine {

struct TextRun {
    TTF_Font* font = nullptr;
    std::string utf8;
    int width = 0;  // pixels
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;       // of the widest line
    int lineHeight = 0;  // the largest line skip of the fonts used
    int ascent = 0;      // the largest ascent of the fonts used
    int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

// Each character is drawn with the first font of the chain that has its glyph. Lines end at
// '\n' and, when wrapWidth > 0, at a space or next to a CJK character so that no line is
// wider than wrapWidth; a word wider than that is broken between characters.
TextBlock LayOutText(const FontAsset& font, int pixelSize, std::string_view text, int wrapWidth);

}  // namespace engine
