#pragma once
// How a renderer's pixels combine with what is already drawn: Normal (alpha blending) or
// Additive (glows, sparks).

#include <SDL.h>

#include "engine/enums/named_enum.hpp"

namespace engine {

ENGINE_ENUM(Blend, Normal, Additive);

inline SDL_BlendMode ToSdlBlend(Blend blend) {
    return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace engine
