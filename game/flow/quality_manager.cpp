/*
 * Passes FPS to the platform's display once, in Awake; later changes to the field are not passed
 * on here.
 */
#include "game/flow/quality_manager.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace game {

ENGINE_COMPONENT(QualityManager);

void QualityManager::Awake() {
    world().platform().display().SetTargetFrameRate(FPS);
}

}  // namespace game
