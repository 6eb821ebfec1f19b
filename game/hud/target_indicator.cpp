/*
 * Steers one indicator by its Target. Start caches the camera, the player and the starting scale;
 * Update then places, turns and scales the indicator from the camera's view of that frame. Without
 * a Target, camera or player it leaves the indicator as it stands.
 */
#include "game/hud/target_indicator.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/gameplay_camera_controller.hpp"

namespace game {

ENGINE_COMPONENT(TargetIndicator);

void TargetIndicator::Reflect(engine::TypeBuilder<TargetIndicator>& t) {
    t.Field("Target", &TargetIndicator::Target);
}

void TargetIndicator::Start() {
    mainCamera = engine::Camera::main(world());
    if (engine::GameObject* p = world().FindWithTag("Player")) player = &p->transform();
    icon = transform().Find("Icon");
    cameraController = world().FindObjectOfType<GameplayCameraController>();
    // Read before Update first overwrites the local scale; it is the upper limit for growing in.
    fullScale = transform().localScale().x;
}

void TargetIndicator::Update() {
    if (!Target) return;
    if (!Target->activeInHierarchy()) {
        gameObject().SetActive(false);
        return;
    }
    if (!mainCamera || !player) return;
    const engine::Camera& camera = *mainCamera;
    engine::Vec3 target = Target->transform().position();
    engine::Vec3 cameraAt = camera.transform().position();
    engine::Vec2 toTarget(target.x - cameraAt.x, target.y - cameraAt.y);
    float u = camera.orthographicSize() * Constants::ZoomUnit;

    engine::Vec3 low = camera.ViewportToWorldPoint({0, 0, 0});
    engine::Vec3 high = camera.ViewportToWorldPoint({1, 1, 0});
    float margin = u * Constants::EdgeMargin;
    engine::Vec3 anchor = engine::Lerp(player->position(), target, Constants::AnchorShare);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the view is narrower than two margins.
    anchor = {std::clamp(anchor.x, low.x + margin, std::max(low.x + margin, high.x - margin)),
              std::clamp(anchor.y, low.y + margin, std::max(low.y + margin, high.y - margin)), 0};
    transform().SetPosition(engine::Lerp(transform().position(), anchor, Constants::GlideShare));

    // A zero vector has no direction to normalize, so the last rotation stays.
    if (glm::length(toTarget) > 0) transform().SetRight(engine::Vec3(glm::normalize(toTarget), 0));
    // Must follow the turn above, which rotates this child along with its parent.
    if (icon) icon->SetRight({1, 0, 0});

    bool visible = target.x >= low.x && target.x <= high.x && target.y >= low.y && target.y <= high.y;
    float rate = visible ? -Constants::ScaleRate : Constants::ScaleRate;
    scale = std::clamp(scale + time().deltaTime() * rate, 0.0f, fullScale);
    if (cameraController && cameraController->IsPlayingIntro()) scale = 0;
    transform().SetLocalScale({scale * u, scale * u, 1});
}

}  // namespace game
