/*
 * Makes Boundary usable as an engine component; it has no behaviour.
 */
#include "game/physics/boundary.hpp"

#include "engine/reflect/registry.hpp"

namespace game {
ENGINE_COMPONENT(Boundary);
}  // namespace game
