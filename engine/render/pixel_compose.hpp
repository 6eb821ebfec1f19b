#pragma once
// Composing rows of 32-bit pixels the way SDL's blend modes define it, in tight loops. Both
// sides are ARGB8888 (the destination's top byte may be unused, as in RGB888); the source
// has straight (not premultiplied) alpha and is modulated by a colour first.

#include <SDL.h>

#include <cstdint>

namespace engine {

struct PixelBlock {
    const std::uint32_t* source;
    int sourceStride;  // in pixels
    std::uint32_t* target;
    int targetStride;  // in pixels
    int width, height;
};

// Composes the block for SDL_BLENDMODE_NONE, _BLEND or _ADD with `modulation` (SDL's colour
// and alpha mods; opaque white leaves the source as it is). False for other blend modes,
// drawing nothing.
bool ComposePixels(const PixelBlock& block, SDL_Color modulation, SDL_BlendMode blend);

}  // namespace engine
