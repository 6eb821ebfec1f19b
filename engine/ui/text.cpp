/*
 * Draws a string as one textured quad. Draw builds a key of what shapes the raster, calls
 * Rasterize only if the key or the renderer differs from last time, then aligns the resulting
 * block in the rectangle. Alpha and vertical alignment are left out of the key because they affect
 * only the quad.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_upload.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_raster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {
ENGINE_COMPONENT(Text);

void Text::Rasterize(RasterKey key, SDL_Renderer* renderer) {
    key_ = std::move(key);
    textureSize_ = {0, 0};
    SDL_Color color{static_cast<Uint8>(key_.rgb >> 16), static_cast<Uint8>(key_.rgb >> 8),
                    static_cast<Uint8>(key_.rgb), 255};
    SurfacePtr raster =
        RasterizeText(LayOutText(*Font, key_.pixelSize, key_.text, key_.wrapWidth), key_.alignment, color);
    texture_.Reset(renderer, raster ? CreateTextureFrom(renderer, raster.get()) : nullptr);
    if (texture_.get()) textureSize_ = {static_cast<float>(raster->w), static_cast<float>(raster->h)};
}

void Text::Draw(UiDrawContext& context) {
    if (!Font || String.empty()) return;
    Rect area = rect().rect();
    float pixelsPerUnit = context.pixelsPerUnit();
    engine::Color color = DrawColor(context);
    if (color.a <= 0) return;
    // Size 32 at 1.5 pixels per unit is rasterized at 48; tiny sizes stop at 1 pixel. A wrap width
    // of 0 stands for no wrapping.
    RasterKey key{String,
                  Font.get(),
                  std::max(1, static_cast<int>(std::lround(FontSize * pixelsPerUnit))),
                  Wrap ? static_cast<int>(std::lround(area.size.x * pixelsPerUnit)) : 0,
                  Alignment,
                  PackedRgb(ToSdlColor(color))};
    SDL_Renderer* renderer = context.render().sdl();
    if (key != key_ || renderer != texture_.renderer()) Rasterize(std::move(key), renderer);
    if (!texture_.get()) return;

    // Back to canvas units: 96 pixels at 2 per unit take up 48.
    Vec2 block = textureSize_ / pixelsPerUnit;
    Vec2 place(AlignFactor(Alignment), AlignFactor(VerticalAlignment));
    // The free space is shared out by the factors; a block larger than the rectangle overhangs it.
    Quad quad = context.ToOutput(WorldQuad(transform(), {area.min + (area.size - block) * place, block}));
    // Whole output pixels keep the glyphs as sharp as they were rasterized.
    Vec2 snap = glm::round(quad[3]) - quad[3];
    for (Vec2& corner : quad)
        corner += snap;
    // The colour is in the raster: only its alpha is left to apply.
    context.DrawQuad(quad, texture_.get(), {1, 1, 1, color.a});
}

}  // namespace engine
