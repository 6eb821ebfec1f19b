/*
 * Draws a laid-out block into one ARGB surface. RasterizeText renders each run with SDL_ttf and
 * Stamp merges its alpha into the raster, while the colour is the same in every pixel. The surface
 * belongs to the caller.
 */
#include "engine/text/text_raster.hpp"

#include <algorithm>

namespace engine {

namespace {
// Copies the glyph coverage of a run onto the raster, keeping the larger alpha where runs
// overlap (kerning overhang), so neighbouring runs never darken each other's edges.
void Stamp(SDL_Surface& raster, SDL_Surface& run, int x, int y, Uint32 rgb) {
    SurfacePtr converted;
    SDL_Surface* source = &run;
    // The loop below reads alpha from the top byte of 32-bit pixels, which holds only for
    // ARGB8888.
    if (run.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&run, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return;
        source = converted.get();
    }
    for (int row = 0; row < source->h; ++row) {
        int ty = y + row;
        // Glyph pixels that fall outside the raster are clipped, so x and y may be negative.
        if (ty < 0 || ty >= raster.h) continue;
        auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + row * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raster.pixels) + ty * raster.pitch);
        for (int col = 0; col < source->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= raster.w) continue;
            Uint32 alpha = std::max(from[col] >> 24, to[tx] >> 24);
            to[tx] = (alpha << 24) | rgb;
        }
    }
}
}  // namespace

SurfacePtr RasterizeText(const TextBlock& block, HorizontalAlign align, SDL_Color color) {
    if (block.width <= 0 || block.lines.empty()) return nullptr;
    SurfacePtr raster(
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!raster) return nullptr;
    // Packs red 255, green 128, blue 0 as 0xFF8000. The top byte stays 0, and color.a is not used.
    Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    // Transparent pixels carry the text colour too, so filtering at a glyph's edge does not blend
    // in black.
    SDL_FillRect(raster.get(), nullptr, rgb);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        // In a block 100 wide, a centred line of 60 starts at x = 20.
        int x = static_cast<int>((block.width - line.width) * AlignFactor(align));
        int top = static_cast<int>(i) * block.lineHeight;
        for (const TextRun& run : line.runs) {
            // Fonts with different ascents share a baseline: with a block ascent of 20, a run
            // whose font has 14 is placed 6 pixels lower. A run that fails to render is skipped
            // but still takes up its width.
            if (SurfacePtr glyphs{TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white)})
                Stamp(*raster, *glyphs, x, top + block.ascent - TTF_FontAscent(run.font), rgb);
            x += run.width;
        }
    }
    return raster;
}

}  // namespace engine
