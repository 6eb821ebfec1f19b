#include "engine/ui/ui_draw_context.hpp"

#include <cmath>

namespace engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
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

void UiDrawContext::DrawQuad(const Quad& q, SDL_Texture* texture, const Color& color) const {
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    if (c.a == 0) return;
    // Texture coordinates: the texture's top row at the quad's top edge.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{q[i].x, q[i].y}, c, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* sdl = render_.sdl();
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, vertices, 4, indices, 6);
}

}  // namespace engine
