/*
 * Registers ObjectOfInterest as a component type that has no fields to load.
 */
#include "game/player/object_of_interest.hpp"

namespace game {

ENGINE_COMPONENT(ObjectOfInterest);

}  // namespace game
