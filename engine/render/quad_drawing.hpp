#pragma once
// Drawing a texture over a rectangle placed in the world: the placement from an object's
// transform, a size in world units and a pivot, mapped to output pixels; the draw itself
// picks SDL's fastest path (an unscaled copy when the texture has the on-screen size, a
// rotated copy only when the quad is turned).

#include <SDL.h>

#include "engine/core/transform.hpp"
#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/pixel_mapping.hpp"

namespace engine {

class SoftwareCompositor;

// A parallelogram in output pixels: its centre and the half-spans along its two sides.
struct PixelQuad {
    Vec2 centre{0, 0};
    Vec2 xAxis{0, 0};  // full width, along the object's x
    Vec2 yAxis{0, 0};  // full height, along the object's y

    float width() const { return glm::length(xAxis); }
    float height() const { return glm::length(yAxis); }
    // Whether any part of it lies inside a clip rectangle (SDL frame).
    bool Overlaps(const SDL_Rect& clip) const;
};

// A rectangle of `size` world units whose point `pivot` (0..1 from the bottom left) sits at
// the object's origin, transformed by the object's placement and mapped to pixels.
PixelQuad PlaceQuad(const Transform& transform, Vec2 size, Vec2 pivot, const PixelMapping& mapping);

// The part of a quad a part of its texture covers (fractions from the texture's top left).
PixelQuad PartOf(const PixelQuad& quad, const SDL_FRect& part);

SDL_Color ToSdlColor(const Color& c);
inline constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};
inline bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Draws the whole texture over the quad with a tint and a blend mode; an unscaled upright copy
// goes through the software compositor when there is one.
void DrawTexture(SDL_Renderer* renderer, SoftwareCompositor* compositor, SDL_Texture* texture,
                 const PixelQuad& quad, const Color& tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

}  // namespace engine
