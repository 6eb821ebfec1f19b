/*
 * Draws an image's current artwork into its rectangle through a texture made to fit the output
 * pixels. Draw works out the colour, the area and the snapped quad, then asks TextureAt for a
 * texture of that pixel size. TextureAt returns the composed texture if its inputs are unchanged,
 * hands back the rasterizer's own texture if that already fits untinted, and otherwise composes a
 * new one from a single piece or from the pieces of a slice.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture_compose.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {
ENGINE_COMPONENT(Image);

namespace {
// The largest rectangle of the given aspect inside the area, sharing its centre: 200 by 100 at
// aspect 1 becomes 100 by 100.
Rect FitAspect(const Rect& area, float aspect) {
    Vec2 size = area.size;
    if (size.x > size.y * aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return {area.center() - size * 0.5f, size};
}

int PixelLength(Vec2 a, Vec2 b) {
    return static_cast<int>(std::lround(glm::length(b - a)));
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// The nine pieces of a sliced texture: borders of the given pixel sizes in the source and in
// the target, the parts between them stretched.
std::vector<TexturePiece> Slices(int sourceWidth, int sourceHeight, const std::array<int, 4>& sourceBorders,
                                 int targetWidth, int targetHeight, const std::array<int, 4>& targetBorders) {
    // Borders: left, right, top, bottom.
    auto cuts = [](int size, int low, int high) { return std::array<int, 4>{0, low, size - high, size}; };
    // Four cut positions bound three spans: size 100 with borders 10 and 20 gives 0, 10, 80, 100.
    std::array<int, 4> sx = cuts(sourceWidth, sourceBorders[0], sourceBorders[1]);
    std::array<int, 4> sy = cuts(sourceHeight, sourceBorders[2], sourceBorders[3]);
    std::array<int, 4> tx = cuts(targetWidth, targetBorders[0], targetBorders[1]);
    std::array<int, 4> ty = cuts(targetHeight, targetBorders[2], targetBorders[3]);
    std::vector<TexturePiece> pieces;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            TexturePiece p{{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                           {tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]}};
            // Zero borders give empty pieces, and borders that meet or overlap leave no middle;
            // those are skipped.
            if (p.source.w > 0 && p.source.h > 0 && p.target.w > 0 && p.target.h > 0) pieces.push_back(p);
        }
    return pieces;
}
}  // namespace

const Svg& Image::displayed() const {
    if (Frames.empty()) return Art;
    // With 10 frames, index 12 shows the last and -1 the first.
    return Frames[static_cast<size_t>(std::clamp(Frame, 0, static_cast<int>(Frames.size()) - 1))];
}

void Image::Draw(UiDrawContext& context) {
    engine::Color color = DrawColor(context);
    if (color.a <= 0) return;
    const Svg& art = displayed();
    Rect area = rect().rect();
    if (art && PreserveAspect && !Slice.any()) area = FitAspect(area, art->width / art->height);
    Quad quad = context.ToOutput(WorldQuad(transform(), area));
    if (!art) {
        context.DrawQuad(quad, nullptr, color);
        return;
    }
    // Whole output pixels keep the art as sharp as it was rasterized.
    Vec2 snap = glm::round(quad[3]) - quad[3];
    for (Vec2& corner : quad)
        corner += snap;
    int width = PixelLength(quad[0], quad[1]), height = PixelLength(quad[0], quad[3]);
    if (width <= 0 || height <= 0 || area.size.x <= 0) return;
    // Taken from the final quad, so the object's own scale is in it as well as the canvas's.
    float pixelsPerUnit = static_cast<float>(width) / area.size.x;
    // The tint goes into the texture.
    if (SDL_Texture* texture =
            TextureAt(context.render(), *art, width, height, pixelsPerUnit, ToSdlColor(color)))
        context.DrawQuad(quad, texture, Color::White());
}

SDL_Texture* Image::TextureAt(RenderContext& render, const SvgAsset& art, int width, int height,
                              float pixelsPerUnit, SDL_Color tint) {
    SDL_Renderer* sdl = render.sdl();
    Composition wanted{
        &art, width, height, Slice, Slice.any() ? SliceScale * pixelsPerUnit : 0, PackedArgb(tint)};
    // A texture belongs to the renderer that made it, so a new renderer forces a rebuild even when
    // the rest matches.
    if (composed_.get() && composition_ == wanted && composed_.renderer() == sdl) return composed_.get();

    float k = wanted.borderScale;
    SDL_Texture* source = k > 0 ? render.SvgTexture(art, Round(art.width * k), Round(art.height * k))
                                : render.SvgTexture(art, width, height);
    if (!source) return nullptr;
    int sourceWidth = 0, sourceHeight = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sourceWidth, &sourceHeight);
    // composed_ and composition_ stay as they are here, still matching each other.
    if (k <= 0 && sourceWidth == width && sourceHeight == height && wanted.argb == 0xFFFFFFFF) return source;

    std::vector<TexturePiece> pieces{{{0, 0, sourceWidth, sourceHeight}, {0, 0, width, height}}};
    if (k > 0) {
        // Borders shrink together when the image is smaller than they are.
        float fit = std::min(
            {1.0f, width / ((Slice.Left + Slice.Right) * k), height / ((Slice.Top + Slice.Bottom) * k)});
        // Rounding can make the raster's scale differ from k, so the source borders are measured
        // from its real width.
        float toSource = static_cast<float>(sourceWidth) / art.width;
        auto borders = [&](float scale) {
            return std::array<int, 4>{Round(Slice.Left * scale), Round(Slice.Right * scale),
                                      Round(Slice.Top * scale), Round(Slice.Bottom * scale)};
        };
        pieces = Slices(sourceWidth, sourceHeight, borders(toSource), width, height, borders(k * fit));
    }
    composed_.Reset(sdl, ComposeTexture(sdl, source, width, height, pieces, tint));
    composition_ = wanted;
    return composed_.get();
}

}  // namespace engine
