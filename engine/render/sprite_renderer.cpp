/*
 * Draws a sprite's art over its quad, either once or as a clipped grid of tiles. Draw places the
 * quad, gives up if it lies outside the draw area, and asks Texture for the art at the pixel size
 * of the quad or of one tile. The grid path narrows the renderer's clip rectangle and sets it back
 * to the draw area at the end.
 */
#include "engine/render/sprite_renderer.hpp"

#include <cmath>

#include "engine/render/quad_drawing.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/svg_renderer.hpp"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

// Art must be set, which Draw checks first. The pixel size matters only for SVG art; one that
// rounds to 0 in either direction gives an empty result, which Draw skips.
TintedTexture SpriteRenderer::Texture(RenderContext& context, float pixelWidth, float pixelHeight) const {
    if (Art->image) return {context.ImageTexture(*Art->image), Color};
    int width = static_cast<int>(std::lround(pixelWidth)),
        height = static_cast<int>(std::lround(pixelHeight));
    if (width < 1 || height < 1) return {};
    return context.TintedSvgTexture(*Art->svg, width, height, Color);
}

bool SpriteRenderer::AddLook(Look& look, const Vec3& anchor) const {
    AddPlacement(look, anchor);
    look.Add(Art.get());
    look.Add(Size);
    look.Add(Pivot);
    look.Add(Tiled);
    look.Add(TileSize);
    look.Add(TextureOffset);
    return true;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!Art) return;
    Vec2 size = SizeKeepingAspect(Size, Art->width, Art->height);
    PixelQuad quad = PlaceQuad(transform(), size, Pivot, context.mapping());
    if (!quad.Overlaps(context.drawArea())) return;
    if (!Tiled && TextureOffset == Vec2(0)) {
        TintedTexture drawn = Texture(context, quad.width(), quad.height());
        if (drawn.texture)
            DrawTexture(context.sdl(), context.compositor(), drawn.texture, PartOf(quad, drawn.part),
                        drawn.tint);
        return;
    }
    // An untiled sprite with an offset is treated as one tile of the sprite's own size, so the art
    // wraps round inside the rectangle.
    Vec2 tile = Tiled ? TileSize : size;
    if (tile.x <= 0 || tile.y <= 0) return;
    // Upright tiles: the rectangle's extent on screen, tiles scaled with it.
    float width = quad.width(), height = quad.height();
    // A sprite 4 units wide that covers 200 pixels gets 50-pixel tiles when TileSize.x is 1.
    float tileWidth = width * tile.x / size.x, tileHeight = height * tile.y / size.y;
    TintedTexture drawn = Texture(context, tileWidth, tileHeight);
    if (!drawn.texture) return;
    float left = quad.centre.x - width / 2, bottom = quad.centre.y + height / 2;
    SDL_Rect area = context.drawArea();
    SDL_Rect rect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(bottom - height)),
                  static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    SDL_Rect clip;
    // Leaves before the clip rectangle is changed, so there is nothing to restore.
    if (!SDL_IntersectRect(&area, &rect, &clip)) return;
    SDL_RenderSetClipRect(context.sdl(), &clip);
    // A texture offset of +u shows the art from further right: the tile seams move left.
    // Only the tiles that reach into the clipped area are drawn.
    auto clipLeft = static_cast<float>(clip.x), clipRight = static_cast<float>(clip.x + clip.w);
    auto clipTop = static_cast<float>(clip.y), clipBottom = static_cast<float>(clip.y + clip.h);
    // The tile under the clip's left edge: with left 100, 50-pixel tiles, an offset of 0.5 and the
    // clip at 230, floor(0.5 + 2.6) = 3, and that tile spans 225 to 275.
    float firstColumn = std::floor(TextureOffset.x + (clipLeft - left) / tileWidth);
    // Rows count upwards from the bottom edge, while screen y grows downwards.
    float firstRow = std::floor(TextureOffset.y + (bottom - clipBottom) / tileHeight);
    for (float row = firstRow; bottom - (row - TextureOffset.y) * tileHeight > clipTop; ++row) {
        float tileBottom = bottom - (row - TextureOffset.y) * tileHeight;
        for (float column = firstColumn; left + (column - TextureOffset.x) * tileWidth < clipRight;
             ++column) {
            float tileLeft = left + (column - TextureOffset.x) * tileWidth;
            // The y axis is negative because up on screen is towards smaller y; a positive one
            // would make DrawTexture take the tile for mirrored.
            PixelQuad piece{
                {tileLeft + tileWidth / 2, tileBottom - tileHeight / 2}, {tileWidth, 0}, {0, -tileHeight}};
            DrawTexture(context.sdl(), context.compositor(), drawn.texture, PartOf(piece, drawn.part),
                        drawn.tint);
        }
    }
    // Set back to the draw area rather than switched off, so that later drawing stays inside it.
    SDL_RenderSetClipRect(context.sdl(), &area);
}

}  // namespace engine
