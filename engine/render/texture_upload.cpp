/*
 * Turns surfaces, or the current render target, into ARGB8888 textures that the caller must
 * destroy. CreateTextureFrom converts the surface if its format differs, then Upload picks a
 * streaming or a static texture by the kind of renderer. A failure at any step frees what was made
 * so far and gives null.
 */
#include "engine/render/texture_upload.hpp"

#include "engine/render/software_renderer.hpp"

namespace engine {

namespace {
SDL_Texture* CreateStreaming(SDL_Renderer* renderer, SDL_Surface* argb) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // SDL_CreateTextureFromSurface carries the mods and blend mode over by itself; a texture
    // filled by hand needs them copied, or both paths would draw differently.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceColorMod(argb, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(argb, &a);
    SDL_GetSurfaceBlendMode(argb, &blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* argb) {
    return IsSoftwareRenderer(renderer) ? CreateStreaming(renderer, argb)
                                        : SDL_CreateTextureFromSurface(renderer, argb);
}
}  // namespace

SDL_Texture* CreateTextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return Upload(renderer, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture = Upload(renderer, converted);
    // The texture has its own copy of the pixels by now, so the temporary surface can go.
    SDL_FreeSurface(converted);
    return texture;
}

SDL_Texture* CopyOfTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Rect area{0, 0, width, height};
    bool read = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 &&
                SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    // pixels stays null when the lock failed, and then there is nothing to unlock.
    if (pixels) SDL_UnlockTexture(texture);
    if (!read) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
