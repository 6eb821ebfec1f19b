/*
 * Squares both ranges at start; later changes to MaxRange or MinRange do not reach the squares.
 */
#include "game/physics/gravity_source.hpp"

namespace game {

ENGINE_COMPONENT(GravitySource);

void GravitySource::Start() {
    rangeSquared = MaxRange * MaxRange;
    minRangeSquared = MinRange * MinRange;
}

}  // namespace game
