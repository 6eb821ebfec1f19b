#include "engine/render/texture_upload.hpp"

namespace engine {

SDL_Texture* CreateTextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
    return texture;
}

}  // namespace engine
