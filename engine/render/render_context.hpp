#pragma once
// What renderers draw with: the SDL renderer (the software one when headless), the output
// size, the camera being drawn, and rasterized SVG textures from the backend's cache.

#include <SDL.h>

#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/svg_asset.hpp"

namespace engine {

class Camera;

class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual SDL_Renderer* sdl() = 0;
    // The size of the output in pixels.
    virtual Size outputSize() const = 0;
    // The camera being drawn; null while screen-space renderers draw.
    virtual const Camera* camera() const = 0;
    // The artwork rasterized at about this pixel size (cached in size steps so zooming stays
    // crisp without rasterizing every frame); null when it cannot be rasterized.
    virtual SDL_Texture* SvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight) = 0;
};

}  // namespace engine
