/*
 * Draws the focus ring as a textured quad around a widget. Draw converts the widget's rectangle to
 * output pixels, widens it by the reach and looks at the cached texture; only a new size, scale or
 * renderer makes it build the SVG from Artwork and rasterize it again. The breathing changes just
 * the quad's alpha, so it needs no new texture.
 */
#include "engine/ui/focus_ring.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/render/svg_raster.hpp"
#include "engine/render/texture_upload.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {

std::string FocusRing::Artwork(int width, int height, float pixelsPerUnit) {
    // The ring's centre line, inset from the artwork's edges by the glow and half the ring.
    float inset = (Glow + Width * 0.5f) * pixelsPerUnit;
    // Clamped so that artwork smaller than both insets never gets a negative size.
    float w = std::max(0.0f, static_cast<float>(width) - 2 * inset);
    float h = std::max(0.0f, static_cast<float>(height) - 2 * inset);
    // Half the shorter side rounds the ends fully: 200 by 60 gives a radius of 30 and a pill, a
    // square gives a circle.
    float radius = std::min(w, h) * 0.5f;
    std::ostringstream svg;
    // SVG numbers need a decimal point, whatever the global locale uses.
    svg.imbue(std::locale::classic());
    svg.setf(std::ios::fixed);
    svg.precision(1);
    auto ring = [&](const char* stroke, float opacity, float strokeUnits) {
        svg << "<rect x=\"" << inset << "\" y=\"" << inset << "\" width=\"" << w << "\" height=\"" << h
            << "\" rx=\"" << radius << "\" ry=\"" << radius << "\" fill=\"none\" stroke=\"" << stroke
            << "\" stroke-opacity=\"" << opacity << "\" stroke-width=\"" << strokeUnits * pixelsPerUnit
            << "\"/>";
    };
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << ' ' << height << "\">"
        << "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << inset
        << "\" x2=\"0\" y2=\"" << inset + h << "\"><stop offset=\"0%\" stop-color=\"#fff3a0\"/>"
        << "<stop offset=\"50%\" stop-color=\"#ffd23f\"/><stop offset=\"100%\" stop-color=\"#ff9a2e\"/>"
        << "</linearGradient></defs>";
    // Glow, an ink rim for contrast on light art, the gold ring and its highlight.
    ring("#ffd23f", 0.12f, Width + 2 * Glow);
    // Later strokes paint over earlier ones, so they go from widest to narrowest. The widest is 5
    // + 2 * 8 = 21 units; half of it, 10.5, equals the inset, so the glow ends at the artwork's
    // edge.
    ring("#ffd23f", 0.22f, Width + Glow);
    ring("#1c1336", 0.8f, Width + 3);
    ring("url(#g)", 1, Width);
    ring("#ffffff", 0.5f, 1.2f);
    svg << "</svg>";
    return svg.str();
}

void FocusRing::Draw(UiDrawContext& context, const Rect& widget, double realTime) {
    Vec2 lo = widget.min, hi = widget.max();
    Quad output = context.ToOutput({lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)});
    // In output pixels (y down): the widget's top left and bottom right, widened by the reach.
    float reach = Reach * context.pixelsPerUnit();
    // Opposite corners are compared by min and max because y may flip on the way to output.
    // Rounding to whole pixels lets the texture map one to one.
    Vec2 topLeft = glm::round(glm::min(output[0], output[2]) - reach);
    Vec2 bottomRight = glm::round(glm::max(output[0], output[2]) + reach);
    Key key{static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y),
            context.pixelsPerUnit()};
    if (key.width <= 0 || key.height <= 0) return;
    SDL_Renderer* renderer = context.render().sdl();
    // A texture belongs to the renderer that created it, so a new renderer needs a new one even at
    // the same size.
    if (key != key_ || renderer != texture_.renderer()) {
        key_ = key;
        SvgRaster raster =
            RasterizeSvg(Artwork(key.width, key.height, key.pixelsPerUnit), key.width, key.height);
        texture_.Reset(renderer, raster.surface ? CreateTextureFrom(renderer, raster.surface) : nullptr);
        if (raster.surface) SDL_FreeSurface(raster.surface);
    }
    if (!texture_.get()) return;
    // Runs from 0 to 1, so alpha moves between 1 and 0.8 before the tint: 0.9 at time 0, 0.8 at
    // 0.35 seconds.
    double breath = 0.5 + 0.5 * std::sin(realTime * 2 * std::numbers::pi / BreathSeconds);
    float alpha = (1 - BreathDepth * static_cast<float>(breath)) * context.tint().a;
    // Only the tint's alpha is applied, so the ring keeps its gold under a coloured canvas.
    context.DrawQuad({Vec2(topLeft.x, bottomRight.y), bottomRight, Vec2(bottomRight.x, topLeft.y), topLeft},
                     texture_.get(), {1, 1, 1, alpha});
}

}  // namespace engine
