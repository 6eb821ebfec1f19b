#pragma once
// A texture and the tint to draw it with (white when the colour is already baked in), and
// the part of the artwork it holds, as fractions from the top left (all of it unless the
// transparent border was trimmed away).

#include <SDL.h>

#include "engine/math/types.hpp"

namespace engine {

struct TintedTexture {
    SDL_Texture* texture = nullptr;
    Color tint = Color::White();
    SDL_FRect part{0, 0, 1, 1};
};

}  // namespace engine
