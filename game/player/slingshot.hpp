#pragma once
// The player's launcher on the comet: press anywhere and drag back to aim, release to
// launch; one burst per flight; carried objects come along; a hazard's undo puts the comet
// back; the turn ends when the launched comet is at rest again.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/curve_codec.hpp"
#include "engine/reflect/registry.hpp"
#include "game/player/input_provider.hpp"

namespace engine {
class AudioSource;
class Camera;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class AffectedByGravity;
class CameraDirector;
class InGameStateManager;

class Slingshot : public engine::Component {
public:
    struct Constants {
        static constexpr float MinLaunchForce = 1;
        static constexpr float MaxLaunchForce = 22;
        static constexpr float BurstForce = 12;
        static constexpr float GravityAssistMultiplier = 0.5f;
        // An aim shorter than this fraction of the screen is no aim.
        static constexpr float DeadZone = 0.08f;
        // World units of drag per unit of power.
        static constexpr float DragPerPower = 7;
        static constexpr float MinPower = 0.2f;
        static constexpr float MaxPower = 4;
        // Extra launch impulse each carried object adds, as a share of the launch impulse.
        static constexpr float CarriedImpulseShare = 0.33f;
        // Torque of the spin a burst adds.
        static constexpr float BurstTorque = 400;
        // Bubble growth per second and its full scale.
        static constexpr float BubbleGrowRate = 2;
        static constexpr float BubbleScale = 2.1f;
    };

    std::vector<engine::Template> BurstEffects;
    engine::Curve BubbleCurve = engine::Curve::EaseInOut();
    engine::Curve PowerCurve = engine::Curve::Linear();
    std::vector<engine::AudioClipRef> FartSounds;

    std::vector<engine::Ref<engine::GameObject>> CarriedProjectiles;
    float LaunchForce = 0;
    bool IsAiming = false;

    void PickUp(engine::GameObject& projectile);
    void DropAll();

    void Start() override;
    void Update() override;

    void GlobalEvents_OnCourseClear();
    void GlobalEvents_OnUndoLastMove();

    static void Reflect(engine::TypeBuilder<Slingshot>& t);

private:
    bool ButtonDown() const;
    bool ButtonReleased() const;
    engine::Vec2 CurrentAimPosition() const;
    engine::Vec3 ViewportDrag() const;
    engine::Vec3 WorldDrag() const;
    void ShowAim(engine::Vec3 direction, float power);
    void HideAim();
    void Launch(engine::Vec3 direction, float power);
    void Burst();
    // Ends the aim without a launch (OnAimEnd).
    void CancelAim();
    void StopLaunchParticles();
    void FollowArrowWithParticles();
    bool CameraAllowsLaunch() const;

    engine::Rigidbody2D* body = nullptr;
    engine::Camera* mainCamera = nullptr;
    InGameStateManager* gameState = nullptr;
    CameraDirector* gameplayCamera = nullptr;
    AffectedByGravity* affectedByGravity = nullptr;
    engine::Transform* arrow = nullptr;
    engine::Transform* arrowHead = nullptr;
    engine::Transform* arrowBody = nullptr;
    engine::Transform* grab = nullptr;
    engine::Transform* bubble = nullptr;
    engine::Transform* cometBody = nullptr;
    engine::ParticleSystem* launchEffect = nullptr;
    engine::AudioSource* audioSource = nullptr;
    bool isAiming = false;
    bool canLaunch = false;
    bool wasLaunched = false;
    bool canBurst = false;
    engine::Vec3 aimOrigin{0, 0, 0};
    float bubbleSize = 0;
    engine::Vec3 previousLaunchPosition{0, 0, 0};
    engine::Quat previousLaunchRotation{1, 0, 0, 0};
    std::vector<std::unique_ptr<InputProvider>> inputProviders;
    engine::Subscription onCourseClear;
    engine::Subscription onUndoLastMove;
};

}  // namespace game
