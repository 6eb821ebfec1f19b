/*
 * Registers the per-platform flags and hides scene objects whose flag is off for the running
 * platform.
 */
#include "game/core/platform_specific.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace game {

ENGINE_COMPONENT(PlatformSpecific);

void PlatformSpecific::Reflect(engine::TypeBuilder<PlatformSpecific>& t) {
    t.Field("Desktop", &PlatformSpecific::Desktop)
        .Field("iOS", &PlatformSpecific::iOS)
        .Field("Android", &PlatformSpecific::Android);
}

void PlatformSpecific::DisableIncompatibleItems(engine::World& world) {
    engine::PlatformKind kind = world.platform().kind();
    if (kind == engine::PlatformKind::Desktop) return;
    for (PlatformSpecific* item : world.FindObjectsOfType<PlatformSpecific>()) {
        // Every kind other than Desktop and Android is judged by the iOS flag.
        bool shown = kind == engine::PlatformKind::Android ? item->Android : item->iOS;
        // Objects are only ever switched off here; one that is already inactive is not turned on
        // by its flag.
        if (!shown) item->gameObject().SetActive(false);
    }
}

}  // namespace game
