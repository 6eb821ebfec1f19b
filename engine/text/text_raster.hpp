#pragma once
// Laid-out text drawn in a colour on a transparent surface (the alpha is the glyph coverage).

#include <SDL.h>

#include <memory>

#include "engine/text/text_alignment.hpp"
#include "engine/text/text_layout.hpp"

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The block's lines on the baseline grid, each aligned within the widest line. Null for a
// block without visible width.
SurfacePtr RasterizeText(const TextBlock& block, HorizontalAlign align, SDL_Color color);

}  // namespace engine
