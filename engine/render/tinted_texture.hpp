#pragma once
// A texture and the tint to draw it with: white when the colour is already baked in.

#include <SDL.h>

#include "engine/math/types.hpp"

namespace engine {

struct TintedTexture {
    SDL_Texture* texture = nullptr;
    Color tint = Color::White();
};

}  // namespace engine
