/*
 * Defines the DragArea component, whose event forwarding is inline in its class.
 */
#include "engine/ui/drag_area.hpp"

#include "engine/reflect/registry.hpp"

namespace engine {
ENGINE_COMPONENT(DragArea);
}  // namespace engine
