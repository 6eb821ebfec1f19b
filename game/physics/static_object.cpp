#include "game/physics/static_object.hpp"

namespace game {
ENGINE_COMPONENT(StaticObject);
}  // namespace game
