#pragma once
// Marks scene objects that bound a course; nothing looks for it.

#include "engine/core/component.hpp"

namespace game {

class Boundary : public engine::Component {};

}  // namespace game
