#pragma once
// How a renderer's pixels combine with what is already drawn: Normal (alpha blending) or
// Additive (glows, sparks).

#include <SDL.h>

#include "engine/reflect/enum_traits.hpp"

namespace engine {

enum class Blend { Normal, Additive };

inline SDL_BlendMode ToSdlBlend(Blend blend) {
    return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace engine

ENGINE_ENUM(engine::Blend, {"Normal", engine::Blend::Normal}, {"Additive", engine::Blend::Additive});
