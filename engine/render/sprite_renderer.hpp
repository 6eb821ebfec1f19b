#pragma once
// Draws a sprite (raster or SVG art) over a rectangle of Size world units. Tiled sprites
// repeat the art every TileSize units across the rectangle (kept upright), shifted by the
// material's texture offset in tiles, which scrolling textures advance.

#include "engine/render/image_asset.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/tinted_texture.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Sprite Art;
    // Width and height in world units; a 0 in one of them follows the art's aspect.
    Vec2 Size{1, 1};
    Vec2 Pivot{0.5f, 0.5f};
    bool Tiled = false;
    Vec2 TileSize{1, 1};
    // Texture offset of the main texture, in tiles (a whole sprite when not tiled).
    Vec2 TextureOffset{0, 0};

    void SetTextureOffset(Vec2 offset) { TextureOffset = offset; }

    void Draw(RenderContext& context) override;
    bool AddLook(Look& look, const Vec3& anchor) const override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t) {
        Renderer::Reflect(t);
        t.Field("Art", &SpriteRenderer::Art)
            .Field("Size", &SpriteRenderer::Size)
            .Field("Pivot", &SpriteRenderer::Pivot)
            .Field("Tiled", &SpriteRenderer::Tiled)
            .Field("TileSize", &SpriteRenderer::TileSize)
            .Field("TextureOffset", &SpriteRenderer::TextureOffset);
    }

private:
    TintedTexture Texture(RenderContext& context, float pixelWidth, float pixelHeight) const;
};

}  // namespace engine
