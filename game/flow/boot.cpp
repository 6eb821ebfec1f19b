/*
 * Gives the runtime its start-up hooks: the world that global events trace to, the display
 * settings step, and the SDL presentation, whose ownership passes to the runtime.
 */
#include "game/flow/boot.hpp"

#include <memory>

#include "engine/runtime/runtime.hpp"
#include "engine/runtime/sdl_presentation.hpp"
#include "game/core/event_manager.hpp"
#include "game/persistence/settings_boot_loader.hpp"

namespace game {

void ConfigureRuntime(engine::Runtime& runtime) {
    GlobalEvents::TraceTo(&runtime.world());
    runtime.SetBootStep(SettingsBootLoader::LoadDisplaySettings);
    runtime.SetPresentation(std::make_unique<engine::SdlPresentation>("cometshot"));
}

}  // namespace game
