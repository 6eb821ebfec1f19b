#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/text_layout.hpp"
#include "engine/text/text_raster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {
ENGINE_COMPONENT(Text);

Text::~Text() {
    ReleaseTexture(owner_);
}

void Text::ReleaseTexture(SDL_Renderer* renderer) {
    // A texture of a renderer that has been replaced went with it.
    if (texture_ && renderer == owner_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void Text::Rasterize(RasterKey key, SDL_Renderer* renderer) {
    ReleaseTexture(renderer);
    key_ = std::move(key);
    owner_ = renderer;
    textureSize_ = {0, 0};
    SurfacePtr raster =
        RasterizeText(LayOutText(*fontAsset, key_.pixelSize, key_.text, key_.wrapWidth), key_.alignment);
    if (!raster) return;
    texture_ = SDL_CreateTextureFromSurface(renderer, raster.get());
    if (texture_) textureSize_ = {static_cast<float>(raster->w), static_cast<float>(raster->h)};
}

void Text::Draw(UiDrawContext& context) {
    if (!fontAsset || text.empty()) return;
    Rect area = rect().rect();
    float pixelsPerUnit = context.pixelsPerUnit();
    RasterKey key{text, fontAsset.get(), std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit))),
                  wrap ? static_cast<int>(std::lround(area.size.x * pixelsPerUnit)) : 0, alignment};
    SDL_Renderer* renderer = context.render().sdl();
    if (!(key == key_) || renderer != owner_) Rasterize(std::move(key), renderer);
    if (!texture_) return;

    Vec2 block = textureSize_ / pixelsPerUnit;
    Vec2 place(AlignFactor(alignment), AlignFactor(verticalAlignment));
    Quad quad = context.ToOutput(WorldQuad(transform(), {area.min + (area.size - block) * place, block}));
    // Whole output pixels keep the glyphs as sharp as they were rasterized.
    Vec2 snap = glm::round(quad[3]) - quad[3];
    for (Vec2& corner : quad)
        corner += snap;
    context.DrawQuad(quad, texture_, DrawColor(context));
}

}  // namespace engine
