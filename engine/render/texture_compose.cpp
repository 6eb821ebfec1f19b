/*
 * Bakes tinted, scaled pieces of one texture into a new one by drawing them into a temporary
 * render target, then puts the previous target back. The caller owns the result.
 */
#include "engine/render/texture_compose.hpp"

#include "engine/render/software_renderer.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

SDL_Texture* ComposeTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                            const std::vector<TexturePiece>& pieces, SDL_Color tint) {
    SDL_Texture* composed =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!composed) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, composed) != 0) {
        SDL_DestroyTexture(composed);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Without blending, a piece's own alpha is written as it is instead of being mixed with the
    // cleared background.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    for (const TexturePiece& piece : pieces)
        SDL_RenderCopy(renderer, source, &piece.source, &piece.target);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    // The software compositor copies streaming textures only.
    bool software = IsSoftwareRenderer(renderer);
    // Has to run while composed is still the render target, since the copy reads the pixels of
    // whatever is being drawn to.
    SDL_Texture* streaming = software ? CopyOfTarget(renderer, width, height) : nullptr;
    SDL_SetRenderTarget(renderer, previous);
    if (software) {
        SDL_DestroyTexture(composed);
        return streaming;
    }
    SDL_SetTextureBlendMode(composed, SDL_BLENDMODE_BLEND);
    return composed;
}

}  // namespace engine
