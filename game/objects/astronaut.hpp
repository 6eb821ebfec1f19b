#pragma once
// A stranded astronaut that clings to the comet and must be brought home to the spacecraft.
// Astronaut courses count these for their second star.

#include "game/course/stranded_astronaut.hpp"

namespace game {

class Astronaut : public StrandedAstronaut {};

}  // namespace game
