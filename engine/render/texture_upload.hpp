#pragma once
// Making textures the fastest way for the renderer they are drawn by. Every texture is
// ARGB8888, the layout SDL's software blitters blend fastest onto the window (others take a
// per-pixel generic path, several times slower). On the software renderer textures are
// streaming, so that the software compositor can read their pixels; accelerated renderers
// keep them static.

#include <SDL.h>

namespace engine {

// A texture with the surface's pixels, blend mode and mods, or null for no surface or when
// SDL fails (then SDL_GetError tells why). The surface is left untouched.
SDL_Texture* CreateTextureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

// A streaming texture holding the top left `width` × `height` pixels of the texture target
// being drawn, blended with SDL_BLENDMODE_BLEND, for the software renderer; null when SDL
// fails.
SDL_Texture* CopyOfTarget(SDL_Renderer* renderer, int width, int height);

}  // namespace engine
