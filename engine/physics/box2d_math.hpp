#pragma once
// Conversions between the engine's vectors and Box2D's.

#include <box2d/b2_math.h>

#include "engine/math/types.hpp"

namespace engine {

inline b2Vec2 ToB2(const Vec2& v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
