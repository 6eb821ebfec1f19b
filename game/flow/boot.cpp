#include "game/flow/boot.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/event_manager.hpp"

namespace game {

void ConfigureRuntime(engine::Runtime& runtime) {
    GlobalEvents::TraceTo(&runtime.world());
}

}  // namespace game
