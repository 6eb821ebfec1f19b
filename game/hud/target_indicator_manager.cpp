/*
 * Instantiates indicators from templates and points each at its target. The tagged objects are
 * looked up once, in Start, so an object tagged later gets no indicator here. CreateIndicator sets
 * Target right after instantiating, and from there each TargetIndicator follows its target by
 * itself.
 */
#include "game/hud/target_indicator_manager.hpp"

#include "engine/core/world.hpp"
#include "game/hud/target_indicator.hpp"

namespace game {

ENGINE_COMPONENT(TargetIndicatorManager);

void TargetIndicatorManager::Reflect(engine::TypeBuilder<TargetIndicatorManager>& t) {
    t.Field("GoalIndicator", &TargetIndicatorManager::GoalIndicator)
        .Field("CollectibleIndicator", &TargetIndicatorManager::CollectibleIndicator)
        .Field("ProjectileIndicator", &TargetIndicatorManager::ProjectileIndicator);
}

void TargetIndicatorManager::Start() {
    if (engine::GameObject* goal = world().FindWithTag("Finish")) CreateIndicator(GoalIndicator, *goal);
    for (engine::GameObject* candy : world().FindGameObjectsWithTag("Photon"))
        CreateIndicator(CollectibleIndicator, *candy);
    for (engine::GameObject* projectile : world().FindGameObjectsWithTag("Projectile"))
        CreateIndicator(ProjectileIndicator, *projectile);
}

void TargetIndicatorManager::CreateIndicator(const engine::Template& indicator, engine::GameObject& target) {
    // An empty template turns off the indicators of that kind without affecting the others.
    if (!indicator) return;
    if (auto* arrow = engine::Instantiate(world(), *indicator).GetComponent<TargetIndicator>())
        arrow->Target = &target;
}

}  // namespace game
