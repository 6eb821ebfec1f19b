#pragma once
// Turning a surface into a texture in ARGB8888, the layout SDL's software blitters blend
// fastest onto the window (other layouts take a per-pixel generic path, several times
// slower); accelerated renderers take it as it is.

#include <SDL.h>

namespace engine {

// A texture with the surface's pixels, or null for no surface or when SDL fails (then
// SDL_GetError tells why). The surface is
// left untouched.
SDL_Texture* CreateTextureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
