#pragma once
// Marks an object whose colliders a physics effector works through (those flagged
// UsedByEffector). Raycasting and grading code skips such colliders; the marker itself does
// nothing.

#include "engine/core/component.hpp"

namespace engine {

class Effector2D : public Component {};

}  // namespace engine
