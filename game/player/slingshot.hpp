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
#include "engine/sequence/sequence.hpp"
#include "game/core/launcher.hpp"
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
class FacialExpressions;
class InGameStateManager;

class Slingshot : public Launcher {
public:
    // Impulses are in mass x world units per second.
    struct Constants {
        // The launch impulse: MinLaunchForce + power x MaxLaunchForce / 2 (3.2 to 45).
        static constexpr float MinLaunchForce = 1;
        static constexpr float MaxLaunchForce = 22;
        // The impulse of a burst; carried objects are pushed off at this speed (world units
        // per second).
        static constexpr float BurstForce = 12;
        // Within a gravity source's range the burst turns this share of the way from the
        // flight direction to the direction away from the source (no unit).
        static constexpr float BurstAwayShare = 0.5f;
        // Share of the pull of gravity cancelled, for one physics step, by a launch without load.
        static constexpr float GravityAssistMultiplier = 0.5f;
        // An aim shorter than this fraction of the screen is no aim.
        static constexpr float DeadZone = 0.08f;
        // World units of drag per unit of power; power has no unit and runs from MinPower to
        // MaxPower.
        static constexpr float DragPerPower = 7;
        static constexpr float MinPower = 0.2f;
        static constexpr float MaxPower = 4;
        // Extra launch impulse each carried object adds, as a share of the launch impulse.
        static constexpr float CarriedImpulseShare = 0.33f;
        // Torque of the spin a burst adds, for one physics step (mass x world units squared x
        // degrees per second squared).
        static constexpr float BurstTorque = 400;
        // The ready bubble's growth per second (grown in after 0.5 s) and its full scale.
        static constexpr float BubbleGrowRate = 2;
        static constexpr float BubbleScale = 2.1f;
        // The comet's body shakes while aiming by up to one world unit per DragPerShake world
        // units of drag, from MinShake to MaxShake world units.
        static constexpr float DragPerShake = 200;
        static constexpr float MinShake = 0.03f;
        static constexpr float MaxShake = 0.07f;

        // The aim's look, by t = power / MaxPower (0.05 to 1). Scales have no unit.
        static constexpr float AimedHeadScale = 1.5f;
        // The grab marker's scale is GrabScale x (GrabScaleAtNoPower + t x GrabScaleGrowth);
        // it sits PowerCurve(t) x GrabDistance world units behind the comet.
        static constexpr float GrabScale = 0.75f;
        static constexpr float GrabScaleAtNoPower = 0.75f;
        static constexpr float GrabScaleGrowth = 0.5f;
        static constexpr float GrabDistance = 18;
        // The arrow's body starts ArrowBodyBehindHead world units behind its head and spans the
        // grab distance less ArrowBodyShortfall, its art being ArrowBodyArtLength long at scale
        // 1 (world units); its width scale is ArrowBodyWidthScale.
        static constexpr float ArrowBodyBehindHead = 0.5f;
        static constexpr float ArrowBodyShortfall = 2;
        static constexpr float ArrowBodyArtLength = 2.5f;
        static constexpr float ArrowBodyWidthScale = 0.52f;
        // Sparks per second of the launch particles at full power.
        static constexpr float LaunchParticleRate = 16;
        // Seconds the comet's face charges up when it bursts, before it goes back to Default.
        static constexpr float BurstFaceTime = 0.33f;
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
    // The burst's face: charging up for a moment, then Default, both held.
    engine::Sequence BurstFace(engine::Ref<FacialExpressions> face);
    // Ends the aim without a launch (OnAimEnd).
    void CancelAim();
    // Ends an aim under way without a launch and hides it.
    void BreakOffAim();
    void StopLaunchParticles();
    void FollowArrowWithParticles();
    bool CameraAllowsLaunch() const;

    // On the comet itself.
    engine::Rigidbody2D* body = nullptr;
    engine::AudioSource* audioSource = nullptr;
    // Elsewhere: on a parent, a child or another object.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<InGameStateManager> gameState;
    engine::Ref<CameraDirector> gameplayCamera;
    engine::Ref<AffectedByGravity> affectedByGravity;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> arrowHead;
    engine::Ref<engine::Transform> arrowBody;
    engine::Ref<engine::Transform> grab;
    engine::Ref<engine::Transform> bubble;
    engine::Ref<engine::Transform> cometBody;
    engine::Ref<engine::ParticleSystem> launchEffect;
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
