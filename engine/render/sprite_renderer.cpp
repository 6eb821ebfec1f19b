#include "engine/render/sprite_renderer.hpp"

namespace engine {
ENGINE_COMPONENT(SpriteRenderer);
}  // namespace engine
