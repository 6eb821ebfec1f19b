#include "engine/ui/ui_draw_context.hpp"

#include <cmath>

namespace engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

namespace {
// Degrees below which a quad counts as upright.
constexpr double kUpright = 0.01;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

UiDrawContext::UiDrawContext(RenderContext& render, Size screen, float canvasScale, Color canvasTint)
    : render_(render), screenHeight_(static_cast<float>(screen.height)), tint_(canvasTint) {
    Size output = render.outputSize();
    outputPerScreenPixel_ = screen.width > 0 && screen.height > 0
                                ? Vec2(static_cast<float>(output.width) / static_cast<float>(screen.width),
                                       static_cast<float>(output.height) / static_cast<float>(screen.height))
                                : Vec2(1);
    pixelsPerUnit_ = canvasScale * outputPerScreenPixel_.y;
}

Quad UiDrawContext::ToOutput(const Quad& screenQuad) const {
    Quad out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Vec2(screenQuad[i].x, screenHeight_ - screenQuad[i].y) * outputPerScreenPixel_;
    return out;
}

// Quads of rectangles are rectangles turned on the output: drawn as rectangles copied with a
// rotation, which the software renderer does fast and exactly (its triangle path is slower
// and fails on quads covering the whole output).
void UiDrawContext::DrawQuad(const Quad& q, SDL_Texture* texture, const Color& color,
                             TextureArea area) const {
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    Vec2 across = q[1] - q[0], up = q[3] - q[0];
    float width = glm::length(across), height = glm::length(up);
    if (width <= 0 || height <= 0) return;
    Vec2 center = (q[0] + q[2]) * 0.5f;
    SDL_FRect target{center.x - width / 2, center.y - height / 2, width, height};
    // Rounding noise must not turn an upright quad: turned copies take a far slower path.
    double angle = glm::degrees(std::atan2(across.y, across.x));
    if (std::abs(angle) < kUpright) angle = 0;
    SDL_Renderer* sdl = render_.sdl();
    if (!texture && angle == 0) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl, &target);
        return;
    }
    if (!texture) {
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = {{q[i].x, q[i].y}, c, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, nullptr, vertices, 4, indices, 6);
        return;
    }
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    SDL_Rect source{static_cast<int>(std::lround(area.u0 * textureWidth)),
                    static_cast<int>(std::lround(area.v0 * textureHeight)), 0, 0};
    source.w = static_cast<int>(std::lround(area.u1 * textureWidth)) - source.x;
    source.h = static_cast<int>(std::lround(area.v1 * textureHeight)) - source.y;
    if (source.w <= 0 || source.h <= 0) return;
    // On the output (y down) an unmirrored quad's up edge turns counter-clockwise from its
    // bottom edge.
    auto flip = Cross(across, up) > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // Whole pixels: a size off by a fraction would make the software renderer scale the copy.
    SDL_Rect pixels{static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
                    static_cast<int>(std::lround(target.w)), static_cast<int>(std::lround(target.h))};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyEx(sdl, texture, &source, &pixels, angle, nullptr, flip);
}

}  // namespace engine
