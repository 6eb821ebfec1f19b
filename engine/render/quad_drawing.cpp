#include "engine/render/quad_drawing.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/software_compositor.hpp"

namespace engine {

namespace {
// Quads turned by less than this many degrees are drawn upright.
constexpr float kUprightDegrees = 0.05f;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// An upright scaled copy reaching past the output: SDL's software renderer would first scale
// the whole texture into a temporary surface of the full on-screen size (tens of megabytes
// for art zoomed in), so copy just the texels that show. Edge texels may be squeezed by less
// than a pixel.
void CopyVisiblePart(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                     const SDL_FRect& dst, int outputWidth, int outputHeight) {
    float left = std::max(dst.x, 0.0f), top = std::max(dst.y, 0.0f);
    float right = std::min(dst.x + dst.w, static_cast<float>(outputWidth));
    float bottom = std::min(dst.y + dst.h, static_cast<float>(outputHeight));
    if (right <= left || bottom <= top) return;
    float texelsPerPixelX = static_cast<float>(textureWidth) / dst.w;
    float texelsPerPixelY = static_cast<float>(textureHeight) / dst.h;
    int x0 = static_cast<int>(std::floor((left - dst.x) * texelsPerPixelX));
    int y0 = static_cast<int>(std::floor((top - dst.y) * texelsPerPixelY));
    int x1 = std::min(textureWidth, static_cast<int>(std::ceil((right - dst.x) * texelsPerPixelX)));
    int y1 = std::min(textureHeight, static_cast<int>(std::ceil((bottom - dst.y) * texelsPerPixelY)));
    SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
    SDL_FRect target{left, top, right - left, bottom - top};
    SDL_RenderCopyF(renderer, texture, &source, &target);
}
}  // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool PixelQuad::Overlaps(const SDL_Rect& clip) const {
    float halfWidth = (std::abs(xAxis.x) + std::abs(yAxis.x)) / 2;
    float halfHeight = (std::abs(xAxis.y) + std::abs(yAxis.y)) / 2;
    return centre.x + halfWidth >= static_cast<float>(clip.x) &&
           centre.x - halfWidth <= static_cast<float>(clip.x + clip.w) &&
           centre.y + halfHeight >= static_cast<float>(clip.y) &&
           centre.y - halfHeight <= static_cast<float>(clip.y + clip.h);
}

PixelQuad PartOf(const PixelQuad& quad, const SDL_FRect& part) {
    // The texture's top is the quad's +y side.
    Vec2 centre =
        quad.centre + quad.xAxis * (part.x + part.w / 2 - 0.5f) + quad.yAxis * (0.5f - part.y - part.h / 2);
    return {centre, quad.xAxis * part.w, quad.yAxis * part.h};
}

PixelQuad PlaceQuad(const Transform& transform, Vec2 size, Vec2 pivot, const PixelMapping& mapping) {
    glm::mat4 m = transform.localToWorldMatrix();
    Vec3 centreLocal{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    Vec3 centre = Vec3(m * Vec4(centreLocal, 1));
    return {mapping.ToPixels(centre), mapping.Direction(Vec2(m[0]) * size.x),
            mapping.Direction(Vec2(m[1]) * size.y)};
}

void DrawTexture(SDL_Renderer* renderer, SoftwareCompositor* compositor, SDL_Texture* texture,
                 const PixelQuad& quad, const Color& tint, SDL_BlendMode blend) {
    SDL_Color c = ToSdlColor(tint);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, blend);

    float width = quad.width(), height = quad.height();
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // Within a pixel of the texture's own size: draw it at that size, which SDL copies
    // unscaled.
    if (std::abs(width - static_cast<float>(textureWidth)) <= 1 &&
        std::abs(height - static_cast<float>(textureHeight)) <= 1) {
        width = static_cast<float>(textureWidth);
        height = static_cast<float>(textureHeight);
    }
    SDL_FRect dst{quad.centre.x - width / 2, quad.centre.y - height / 2, width, height};
    float degrees = glm::degrees(std::atan2(quad.xAxis.y, quad.xAxis.x));
    // In SDL's frame (y down) an unmirrored quad turns from its x side to its y side
    // counter-clockwise on screen.
    bool mirrored = quad.xAxis.x * quad.yAxis.y - quad.xAxis.y * quad.yAxis.x > 0;
    if (!mirrored && std::abs(degrees) < kUprightDegrees) {
        // Whole pixels keep the software renderer's copy unscaled and every edge sharp.
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        bool scaled =
            width != static_cast<float>(textureWidth) || height != static_cast<float>(textureHeight);
        if (!scaled) {
            SDL_Rect target{static_cast<int>(dst.x), static_cast<int>(dst.y), textureWidth, textureHeight};
            CopyUnscaled(renderer, compositor, texture, nullptr, target);
            return;
        }
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        bool pastOutput = dst.x < 0 || dst.y < 0 || dst.x + dst.w > static_cast<float>(outputWidth) ||
                          dst.y + dst.h > static_cast<float>(outputHeight);
        if (pastOutput)
            CopyVisiblePart(renderer, texture, textureWidth, textureHeight, dst, outputWidth, outputHeight);
        else
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

}  // namespace engine
