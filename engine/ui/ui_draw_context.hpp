#pragma once
// What graphics draw with: the render context and the mapping from canvas space (screen
// pixels, origin bottom left, where input and layout live) to output pixels (origin top left;
// larger than the screen on high-density displays).

#include <SDL.h>

#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class UiDrawContext {
public:
    UiDrawContext(RenderContext& render, Size screen, float canvasScale, Color canvasTint);

    RenderContext& render() const { return render_; }
    // Output pixels per canvas unit: text is rasterized at its size times this.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The canvas's colour, to multiply into every graphic's.
    const Color& tint() const { return tint_; }

    Quad ToOutput(const Quad& screenQuad) const;
    // Fills a quad given in output pixels with the texture (or with the colour alone),
    // modulated by the colour.
    void DrawQuad(const Quad& outputQuad, SDL_Texture* texture, const Color& color) const;

private:
    RenderContext& render_;
    Vec2 outputPerScreenPixel_;
    float screenHeight_;
    float pixelsPerUnit_;
    Color tint_;
};

// The colour's red, green and blue as 0xRRGGBB.
inline Uint32 PackedRgb(SDL_Color c) {
    return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
}
// The whole colour as 0xAARRGGBB.
inline Uint32 PackedArgb(SDL_Color c) {
    return (Uint32{c.a} << 24) | PackedRgb(c);
}

// Component-wise product: a colour tinted by another.
inline Color Modulate(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
