#include "game/flow/boot.hpp"

#include <memory>

#include "engine/render/sdl_presentation.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/event_manager.hpp"

namespace game {

void ConfigureRuntime(engine::Runtime& runtime) {
    GlobalEvents::TraceTo(&runtime.world());
    runtime.SetPresentation(std::make_unique<engine::SdlPresentation>("cometshot"));
}

}  // namespace game
