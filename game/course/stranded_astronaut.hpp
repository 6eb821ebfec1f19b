#pragma once
// What an astronaut course counts for its second star: each stranded astronaut in the scene
// (the Astronaut course object is one) is one collectible.

#include "engine/core/component.hpp"

namespace game {

class StrandedAstronaut : public engine::Component {};

}  // namespace game
