#pragma once
// Rasterizing SVG text into an ARGB8888 surface at a pixel size, optionally trimmed to its
// non-transparent bounds. Plain CPU work: safe on any thread.

#include <SDL.h>

#include <string>

namespace engine {

struct SvgRaster {
    SDL_Surface* surface = nullptr;  // the holder frees it; null on failure
    SDL_Rect content{};              // the part of the width x height raster the surface holds
    std::string error;               // why it failed
};

// The artwork fitted into width x height pixels (keeping its aspect). Trimming crops it to
// its non-transparent bounds when they leave out a tenth or more.
SvgRaster RasterizeSvg(const std::string& text, int width, int height, bool trim = false);
// A copy of a raster, trimmed as RasterizeSvg trims.
SvgRaster TrimmedCopy(const SvgRaster& raster);

}  // namespace engine
