#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine {
ENGINE_COMPONENT(Image);

namespace {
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
}  // namespace

const Svg& Image::displayed() const {
    if (frames.empty()) return svg;
    return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))];
}

void Image::Draw(UiDrawContext& context) {
    const Svg& art = displayed();
    Rect area = rect().rect();
    if (art && slice.any()) {
        DrawSliced(context, *art, area);
        return;
    }
    if (art && preserveAspect) area = FitAspect(area, art->width / art->height);
    Quad quad = context.ToOutput(WorldQuad(transform(), area));
    SDL_Texture* texture = nullptr;
    if (art) {
        int width = PixelLength(quad[0], quad[1]), height = PixelLength(quad[0], quad[3]);
        if (width <= 0 || height <= 0) return;
        texture = context.render().SvgTexture(*art, width, height);
        if (!texture) return;
    }
    context.DrawQuad(quad, texture, DrawColor(context));
}

void Image::DrawSliced(UiDrawContext& context, const SvgAsset& art, const Rect& area) {
    // The artwork rasterized so that its borders come out at their size on screen.
    float pixelsPerSvgUnit = sliceScale * context.pixelsPerUnit();
    int width = static_cast<int>(std::lround(art.width * pixelsPerSvgUnit));
    int height = static_cast<int>(std::lround(art.height * pixelsPerSvgUnit));
    if (width <= 0 || height <= 0) return;
    SDL_Texture* texture = context.render().SvgTexture(art, width, height);
    if (!texture) return;

    // Borders shrink together when the rectangle is smaller than they are.
    float fitX = std::min(1.0f, area.size.x / ((slice.Left + slice.Right) * sliceScale));
    float fitY = std::min(1.0f, area.size.y / ((slice.Top + slice.Bottom) * sliceScale));
    float k = sliceScale * std::min(fitX, fitY);
    Vec2 lo = area.min, hi = area.max();
    const std::array<float, 4> xs{lo.x, lo.x + slice.Left * k, hi.x - slice.Right * k, hi.x};
    const std::array<float, 4> ys{lo.y, lo.y + slice.Bottom * k, hi.y - slice.Top * k, hi.y};
    const std::array<float, 4> us{0, slice.Left / art.width, 1 - slice.Right / art.width, 1};
    const std::array<float, 4> vs{1, 1 - slice.Bottom / art.height, slice.Top / art.height, 0};
    Color color = DrawColor(context);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            Rect part{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            if (part.size.x <= 0 || part.size.y <= 0) continue;
            Quad quad = context.ToOutput(WorldQuad(transform(), part));
            context.DrawQuad(quad, texture, color, {us[i], vs[j + 1], us[i + 1], vs[j]});
        }
}

}  // namespace engine
