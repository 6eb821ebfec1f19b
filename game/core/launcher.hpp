#pragma once
// What launches a comet: the player's slingshot, the opponent's own launcher. The goal
// switches off the launcher of a body it swallows, whatever kind it is.

#include "engine/core/component.hpp"

namespace game {

class Launcher : public engine::Component {};

}  // namespace game
