#pragma once
// Whether an SDL renderer draws on the CPU: some drawing is arranged differently there.

#include <SDL.h>

namespace engine {

inline bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace engine
