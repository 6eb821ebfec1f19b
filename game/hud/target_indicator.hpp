#pragma once
// An arrow at the edge of the view pointing at a target off screen (the goal, a candy, a
// projectile). Every frame it glides towards the point most of the way from the comet to the
// target, kept inside the view by a margin, turns to point at the target (its child "Icon"
// stays upright), grows in while the target is off screen and shrinks away while it is
// visible. Its size follows the camera's zoom, so it looks the same at every zoom; it stays
// hidden while the camera plays the course intro. A target that is deactivated (a collected
// candy) takes the indicator with it for good.

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Camera;
}

namespace game {

class GameplayCameraController;

class TargetIndicator : public engine::Component {
public:
    struct Constants {
        // The camera's orthographic size (world units) times this is the zoom unit u: sizes
        // and the margin scale with it (no unit).
        static constexpr float ZoomUnit = 0.0625f;
        // Share of the way from the comet to the target where the indicator aims to sit.
        static constexpr float AnchorShare = 0.85f;
        // Margin inside the view's edges, in zoom units.
        static constexpr float EdgeMargin = 2.8f;
        // Share of the way to its anchor the indicator moves each frame.
        static constexpr float GlideShare = 0.5f;
        // Size factor change per second while growing in or shrinking away.
        static constexpr float ScaleRate = 3;
    };

    engine::Ref<engine::GameObject> Target;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TargetIndicator>& t);

private:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> player;
    engine::Transform* icon = nullptr;
    engine::Ref<GameplayCameraController> cameraController;
    float scale = 0;
    float fullScale = 1;
};

}  // namespace game
