#include "engine/ui/image.hpp"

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

void Image::Draw(UiDrawContext& context) {
    Rect area = rect().rect();
    if (svg && preserveAspect) area = FitAspect(area, svg->width / svg->height);
    Quad quad = context.ToOutput(WorldQuad(transform(), area));
    SDL_Texture* texture = nullptr;
    if (svg) {
        int width = PixelLength(quad[0], quad[1]), height = PixelLength(quad[0], quad[3]);
        if (width <= 0 || height <= 0) return;
        texture = context.render().SvgTexture(*svg, width, height);
        if (!texture) return;
    }
    context.DrawQuad(quad, texture, DrawColor(context));
}

}  // namespace engine
