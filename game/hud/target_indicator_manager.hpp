#pragma once
// Creates, when the course starts, one target indicator for the goal (tagged "Finish"), one
// for each candy ("Photon") and one for each projectile ("Projectile").

#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class TargetIndicatorManager : public engine::Component {
public:
    // Templates carrying a TargetIndicator.
    engine::Template GoalIndicator;
    engine::Template CollectibleIndicator;
    engine::Template ProjectileIndicator;

    void Start() override;

    static void Reflect(engine::TypeBuilder<TargetIndicatorManager>& t);

private:
    void CreateIndicator(const engine::Template& indicator, engine::GameObject& target);
};

}  // namespace game
