#pragma once
// Pieces of a texture copied into a new one at the size something covers on screen and in its
// tint, so that it is drawn unscaled and unmodulated every frame (the software renderer copies
// such textures several times faster than scaled or tinted ones).

#include <SDL.h>

#include <vector>

namespace engine {

struct TexturePiece {
    SDL_Rect source;
    SDL_Rect target;
};

// A new texture of the size holding the pieces of the source tinted by the colour (alpha
// included) and not blended with anything; null where the renderer cannot draw into textures.
SDL_Texture* ComposeTexture(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                            const std::vector<TexturePiece>& pieces, SDL_Color tint);

}  // namespace engine
