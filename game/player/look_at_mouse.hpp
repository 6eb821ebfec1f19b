#pragma once
// The comet's eyes: while the comet rests they look at the pointer, the other way while the
// player aims (where the comet will fly), and at the opponent during its turn; in flight and
// after the course is cleared they stay centred. Moves only its own object, every physics
// step.

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Camera;
}

namespace game {

class AffectedByGravity;
class InGameStateManager;
class Slingshot;

class LookAtMouse : public engine::Component {
public:
    // How far the object may move from its parent's centre (world units).
    float Radius = 0.05f;

    void Start() override;
    void FixedUpdate() override;

    void GlobalEvents_OnCourseClear();

    static void Reflect(engine::TypeBuilder<LookAtMouse>& t);

private:
    engine::Ref<AffectedByGravity> affectedByGravity;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<InGameStateManager> gameState;
    engine::Ref<engine::Transform> rocky;
    engine::Ref<Slingshot> slingshot;
    bool follow = true;
    engine::Subscription onCourseClear;
};

}  // namespace game
