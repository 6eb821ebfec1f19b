#include "game/objects/astronaut.hpp"

#include "engine/reflect/registry.hpp"

namespace game {
ENGINE_COMPONENT(Astronaut);
}  // namespace game
