#include "game/flow/boot.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/event_manager.hpp"
#include "game/persistence/settings_boot_loader.hpp"

namespace game {

void ConfigureRuntime(engine::Runtime& runtime) {
    GlobalEvents::TraceTo(&runtime.world());
    runtime.SetBootStep(SettingsBootLoader::LoadDisplaySettings);
}

}  // namespace game
