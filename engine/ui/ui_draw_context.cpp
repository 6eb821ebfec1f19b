/*
 * Maps quads from canvas space to output pixels and fills them through SDL. The constructor works
 * out the scale and keeps the screen height; ToOutput uses both, and DrawQuad takes quads already
 * converted.
 */
#include "engine/ui/ui_draw_context.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Degrees below which a plain quad counts as upright and is filled as a rectangle.
constexpr double kUpright = 0.05;
}  // namespace

UiDrawContext::UiDrawContext(RenderContext& render, Size screen, float canvasScale, Color canvasTint)
    : render_(render), screenHeight_(static_cast<float>(screen.height)), tint_(canvasTint) {
    Size output = render.outputSize();
    // An empty screen would divide by zero, so the scale falls back to 1. A 1280x720 screen with a
    // 2560x1440 output gives (2, 2).
    outputPerScreenPixel_ = screen.width > 0 && screen.height > 0
                                ? Vec2(static_cast<float>(output.width) / static_cast<float>(screen.width),
                                       static_cast<float>(output.height) / static_cast<float>(screen.height))
                                : Vec2(1);
    pixelsPerUnit_ = canvasScale * outputPerScreenPixel_.y;
}

Quad UiDrawContext::ToOutput(const Quad& screenQuad) const {
    Quad out;
    // Flips y before scaling: on a 720 high screen at scale 2, (10, 700) becomes (20, 40).
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Vec2(screenQuad[i].x, screenHeight_ - screenQuad[i].y) * outputPerScreenPixel_;
    return out;
}

void UiDrawContext::DrawQuad(const Quad& q, SDL_Texture* texture, const Color& color) const {
    SDL_Renderer* sdl = render_.sdl();
    if (texture) {
        DrawTexture(sdl, render_.compositor(), texture, {(q[0] + q[2]) * 0.5f, q[1] - q[0], q[3] - q[0]},
                    color);
        return;
    }
    SDL_Color c = ToSdlColor(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    Vec2 across = q[1] - q[0];
    if (std::abs(glm::degrees(std::atan2(across.y, across.x))) < kUpright) {
        // The y flip leaves q[0] with the larger y, so min and abs are needed for a corner at the
        // top left and a positive size.
        SDL_FRect rect{std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), std::abs(q[2].x - q[0].x),
                       std::abs(q[2].y - q[0].y)};
        SDL_RenderFillRectF(sdl, &rect);
        return;
    }
    // Turned: two triangles (the software renderer's triangles are slow but rare here).
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{q[i].x, q[i].y}, c, {0, 0}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, nullptr, vertices, 4, indices, 6);
}

}  // namespace engine
