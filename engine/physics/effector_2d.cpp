/*
 * Registers the effector marker as a component, with no behaviour added.
 */
#include "engine/physics/effector_2d.hpp"

#include "engine/reflect/registry.hpp"

namespace engine {
ENGINE_COMPONENT(Effector2D);
}  // namespace engine
