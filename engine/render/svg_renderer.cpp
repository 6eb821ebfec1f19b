/*
 * Draws one SVG at the pixel size its placed quad covers, so the raster needs no scaling. Draw
 * takes the art from displayed(), lets SizeKeepingAspect complete Size, and gives up before any
 * texture is requested when the quad is out of view or rounds to nothing.
 */
#include "engine/render/svg_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/quad_drawing.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

ENGINE_COMPONENT(SvgRenderer);

Vec2 SizeKeepingAspect(Vec2 size, float artWidth, float artHeight) {
    // With 200 x 100 art, {0, 3} becomes {6, 3}; two zeros stay zero.
    if (size.x == 0 && artHeight > 0) size.x = size.y * artWidth / artHeight;
    if (size.y == 0 && artWidth > 0) size.y = size.x * artHeight / artWidth;
    return size;
}

const Svg& SvgRenderer::displayed() const {
    if (Frames.empty()) return Art;
    // Frame -1 shows the first entry; the empty check above keeps the upper bound from becoming
    // -1.
    return Frames[static_cast<size_t>(std::clamp(Frame, 0, static_cast<int>(Frames.size()) - 1))];
}

void SvgRenderer::SetArt(Svg art) {
    Art = std::move(art);
    Frames.clear();
}

bool SvgRenderer::AddLook(Look& look, const Vec3& anchor) const {
    AddPlacement(look, anchor);
    look.Add(displayed().get());
    look.Add(Size);
    look.Add(Pivot);
    return true;
}

void SvgRenderer::Draw(RenderContext& context) {
    const Svg& art = displayed();
    if (!art) return;
    PixelQuad quad =
        PlaceQuad(transform(), SizeKeepingAspect(Size, art->width, art->height), Pivot, context.mapping());
    if (!quad.Overlaps(context.drawArea())) return;
    int width = static_cast<int>(std::lround(quad.width()));
    int height = static_cast<int>(std::lround(quad.height()));
    if (width < 1 || height < 1) return;
    TintedTexture drawn = context.TintedSvgTexture(*art, width, height, Color);
    if (drawn.texture)
        DrawTexture(context.sdl(), context.compositor(), drawn.texture, PartOf(quad, drawn.part), drawn.tint);
}

}  // namespace engine
