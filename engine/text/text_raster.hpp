#pragma once
// Laid-out text drawn white on a transparent surface (the alpha is the glyph coverage), so
// that one raster serves every colour through the renderer's colour modulation.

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
SurfacePtr RasterizeText(const TextBlock& block, HorizontalAlign align);

}  // namespace engine
