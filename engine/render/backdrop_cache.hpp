#pragma once
// A camera's first sorting layer ("Background") drawn into an opaque texture, over the
// camera's background colour, and copied from it while nothing in it changes. A backdrop of
// translucent art several screens wide then costs one plain copy a frame instead of being
// blended afresh. The texture reaches Margin pixels past each side of the camera's area: a
// pan, or the whole layer moving, only moves the copy until it has gone that far; a zoom
// stretches the copy by up to MaxStretch. Then the texture is drawn again. Once the view has
// held still for SteadyFrames, the layer is drawn directly until its art comes at its exact
// sizes and tints, and the texture is drawn again from that.
// A layer with a renderer that cannot tell its look is drawn directly. For the software
// renderer, which blends slowly.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>

#include "engine/math/types.hpp"
#include "engine/render/owned_texture.hpp"
#include "engine/render/pixel_mapping.hpp"

namespace engine {

class Renderer;

class BackdropCache {
public:
    static constexpr int Margin = 128;
    static constexpr float MaxStretch = 0.2f;
    static constexpr int SteadyFrames = 36;
    // Draws the layer's renderers with a mapping into an area (of the output or of the texture
    // being drawn); true when all their art came at its exact size and tint.
    using DrawLayer = std::function<bool(const PixelMapping& mapping, const SDL_Rect& area)>;

    // Draws the background colour and the layer over the area; false when the caller must
    // draw them itself this frame.
    bool Draw(SDL_Renderer* renderer, const Color& background, const SDL_Rect& area,
              const PixelMapping& mapping, std::span<Renderer* const> layer, const DrawLayer& drawLayer);
    // How often the texture was drawn.
    int builds() const { return builds_; }

private:
    // Where the texture lands for this mapping: its corner and its stretch.
    struct Placement {
        Vec2 corner;
        float stretch;
    };
    Placement PlaceFor(const PixelMapping& mapping, Vec2 anchorPixels) const;
    bool Covers(const Placement& placement, const SDL_Rect& area) const;
    static void Fill(SDL_Renderer* renderer, const Color& background, const SDL_Rect* area);
    bool Build(SDL_Renderer* renderer, const Color& background, const SDL_Rect& area,
               const PixelMapping& mapping, const DrawLayer& drawLayer);

    OwnedTexture texture_;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::uint64_t look_ = 0;
    bool built_ = false;
    bool builtSettled_ = false;  // drawn from art at its exact sizes, the view holding still
    PixelMapping builtMapping_;
    Vec2 builtCorner_{0, 0};    // the texture's top left in output pixels, when drawn
    Vec2 builtAnchor_{0, 0};    // the layer's anchor in output pixels, when drawn
    PixelMapping lastMapping_;  // of the frame before
    int stillFrames_ = 0;       // frames the scale has held
    int builds_ = 0;
};

}  // namespace engine
