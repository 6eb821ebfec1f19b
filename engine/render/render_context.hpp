#pragma once
// What renderers draw with: the SDL renderer (the software one when headless), the output
// size, the camera being drawn and the mapping from world positions to output pixels, and
// textures: rasterized SVGs from the backend's cache, raster images, the built-in soft dots.

#include <SDL.h>

#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/pixel_mapping.hpp"
#include "engine/render/soft_dots.hpp"
#include "engine/render/svg_asset.hpp"

namespace engine {

class Camera;
class SoftwareCompositor;
struct ImageAsset;

class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual SDL_Renderer* sdl() = 0;
    // The compositor of unscaled copies when the renderer draws on the CPU (where some drawing
    // is arranged differently); null for an accelerated renderer.
    virtual SoftwareCompositor* compositor() = 0;
    // The size of the output in pixels.
    virtual Size outputSize() const = 0;
    // The pixels being drawn to (the camera's rectangle, or the whole output), SDL's frame.
    virtual SDL_Rect drawArea() const = 0;
    // The camera being drawn; null while screen-space renderers draw.
    virtual const Camera* camera() const = 0;
    // World positions to output pixels for the renderer being drawn: the camera's view, or
    // the space of the screen-space renderer it is nested in.
    virtual const PixelMapping& mapping() const = 0;
    // The artwork rasterized at about this pixel size (cached in size steps so zooming stays
    // crisp without rasterizing every frame); null when it cannot be rasterized.
    virtual SDL_Texture* SvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight) = 0;
    // The same in a tint: the texture, the tint left to draw it with (none once the software
    // renderer has the tint baked in) and the part of the art it holds (its transparent
    // border may be trimmed away: draw it over that part of the quad).
    virtual TintedTexture TintedSvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight,
                                           const Color& tint) = 0;
    virtual SDL_Texture* ImageTexture(const ImageAsset& image) = 0;
    // A disc fading softly to transparent at its rim, this many pixels across, in a colour,
    // to be drawn with a blend mode: the texture and the tint to draw it with.
    virtual TintedTexture SoftDot(int diameter, const Color& color, SDL_BlendMode blend) = 0;
};

}  // namespace engine
