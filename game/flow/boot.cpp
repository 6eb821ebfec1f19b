#include "game/flow/boot.hpp"

#include "engine/runtime/runtime.hpp"

namespace game {

void ConfigureRuntime(engine::Runtime& runtime) { (void)runtime; }

}  // namespace game
