#pragma once
// A stranded astronaut that clings to the comet and must be brought home to the spacecraft.
// Astronaut courses count these for their second star.

#include "engine/core/component.hpp"

namespace game {

class Astronaut : public engine::Component {};

}  // namespace game
