/*
 * Runs the comet's aiming, launching and bursting as one state machine, stepped by Update and kept
 * in isAiming, canLaunch, wasLaunched and canBurst. Each frame Update works out anew whether a
 * launch is allowed, sends events when that changes, and then breaks off the aim or carries it on.
 * A release during an aim calls Launch, which arms the burst and marks the turn as used; when a
 * launch is next allowed, the turn passes on. Start has to run first, since it finds the parts
 * that the aim's display moves.
 */
#include "game/player/slingshot.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/camera_director.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/pool_extension_methods.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/gravity_source.hpp"
#include "game/physics/physics_helper.hpp"
#include "game/player/facial_expressions.hpp"
#include "game/player/i_can_be_carried.hpp"

namespace game {

ENGINE_COMPONENT(Slingshot);

void Slingshot::Reflect(engine::TypeBuilder<Slingshot>& t) {
    t.Field("BurstEffects", &Slingshot::BurstEffects)
        .Field("BubbleCurve", &Slingshot::BubbleCurve)
        .Field("PowerCurve", &Slingshot::PowerCurve)
        .Field("FartSounds", &Slingshot::FartSounds);
}

namespace {
// Drops z, so that drags and directions are measured in the plane the bodies move in, whatever
// depth the camera or an object has.
engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, v.y, 0};
}
engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

engine::Transform* Child(engine::Transform& parent, const char* path) {
    return parent.Find(path);
}
}  // namespace

void Slingshot::Start() {
    inputProviders.clear();
    inputProviders.push_back(std::make_unique<MouseAndTouch>());
    CarriedProjectiles.clear();
    body = GetComponent<engine::Rigidbody2D>();
    mainCamera = engine::Camera::main(world());
    gameState = world().FindObjectOfType<InGameStateManager>();
    gameplayCamera = world().FindObjectOfType<CameraDirector>();
    affectedByGravity = GetComponentInParent<AffectedByGravity>();
    arrow = Child(transform(), "Arrow");
    arrowHead = arrow ? Child(*arrow, "Head") : nullptr;
    // Two parts are named Body: this one under Arrow is the arrow's shaft, the one directly under
    // the comet is what shakes during an aim.
    arrowBody = arrow ? Child(*arrow, "Body") : nullptr;
    grab = Child(transform(), "Grab");
    bubble = Child(transform(), "Bubble");
    cometBody = Child(transform(), "Body");
    if (engine::Transform* launch = Child(transform(), "Launch"))
        launchEffect = launch->gameObject().GetComponent<engine::ParticleSystem>();
    audioSource = GetComponent<engine::AudioSource>();
    canBurst = canLaunch = wasLaunched = false;
    HideAim();
    onCourseClear = GlobalEvents::OnCourseClear.SubscribeScoped(this, &Slingshot::GlobalEvents_OnCourseClear);
    onUndoLastMove =
        GlobalEvents::OnUndoLastMove.SubscribeScoped(this, &Slingshot::GlobalEvents_OnUndoLastMove);
}

bool Slingshot::ButtonDown() const {
    return std::any_of(inputProviders.begin(), inputProviders.end(),
                       [&](auto& p) { return p->LaunchButtonPressed(input()); });
}

bool Slingshot::ButtonReleased() const {
    return std::any_of(inputProviders.begin(), inputProviders.end(),
                       [&](auto& p) { return p->LaunchButtonWasReleased(input()); });
}

// The first provider that reports a position other than (0, 0) wins, so their order in the list is
// their priority.
engine::Vec2 Slingshot::CurrentAimPosition() const {
    for (auto& p : inputProviders)
        if (engine::Vec2 at = p->AimPosition(input()); at != engine::Vec2(0, 0)) return at;
    return XY(transform().position());
}

// Measured in shares of the screen, so the dead zone takes the same travel of the pointer whatever
// the camera's zoom.
engine::Vec3 Slingshot::ViewportDrag() const {
    engine::Vec3 now = mainCamera->ScreenToViewportPoint(engine::Vec3(CurrentAimPosition(), 0));
    return Flat(now - aimOrigin);
}

// The press is kept in viewport coordinates and turned into world ones afresh here. Both ends so
// go through the camera as it stands now, and a camera that moves during the aim adds no drag of
// its own.
engine::Vec3 Slingshot::WorldDrag() const {
    engine::Vec3 now = mainCamera->ScreenToWorldPoint(engine::Vec3(CurrentAimPosition(), 0));
    engine::Vec3 origin = mainCamera->ViewportToWorldPoint(aimOrigin);
    return Flat(now) - Flat(origin);
}

// Without a director nothing blocks a launch. A mode not listed here does, so a new mode has to be
// added if the player may aim in it.
bool Slingshot::CameraAllowsLaunch() const {
    if (!gameplayCamera) return true;
    switch (gameplayCamera->Mode()) {
        case CameraMode::Auto:
        case CameraMode::ShowPlayer:
        case CameraMode::FollowPlayer:
        case CameraMode::PlayerCloseUp:
            return true;
        default:
            return false;
    }
}

void Slingshot::Update() {
    if (!gameState || !body || !mainCamera) return;
    // While a dialog holds the game still, the comet takes no input: an aim under way ends,
    // and nothing is launched or burst.
    if (time().timeScale() == 0) {
        BreakOffAim();
        return;
    }
    // Read once, so a turn passed on further down takes effect in the next Update, not in the rest
    // of this one.
    bool playersTurn = gameState->CurrentTeam == Team::Player;

    // The ready bubble grows in while a launch is allowed and vanishes at once otherwise.
    bubbleSize = canLaunch && playersTurn
                     ? std::min(1.0f, bubbleSize + Constants::BubbleGrowRate * time().deltaTime())
                     : 0;
    if (bubble) bubble->SetLocalScale(BubbleCurve.Evaluate(bubbleSize) * Constants::BubbleScale);

    bool stationary = affectedByGravity && affectedByGravity->IsStationary();
    bool newCanLaunch = stationary && playersTurn && CameraAllowsLaunch();
    bool wasAllowed = canLaunch;
    canLaunch = newCanLaunch;
    if (newCanLaunch && !wasAllowed) {
        GlobalEvents::BroadcastReadyToLaunchEvent();
        // Tells a comet that has come to rest after a launch from one that became ready otherwise,
        // as at the start of the course; just the former costs a shot and passes the turn.
        if (wasLaunched) {
            wasLaunched = false;
            canBurst = false;
            gameState->Shots += 1;
            gameState->CurrentTeam = gameState->NextTeam();
            GlobalEvents::BroadcastTurnStartEvent(gameState->Shots, gameState->CurrentTeam);
        }
    }
    if (wasAllowed && !newCanLaunch) GlobalEvents::BroadcastStartedMovingEvent();

    bool released = ButtonReleased();
    // Comes before the aim code, so the release that launches can't also burst: Launch sets
    // canBurst later in the same frame, and a burst needs another release once canLaunch is false.
    if (!canLaunch && canBurst && released) Burst();

    // An aim that loses its permission (the comet was knocked, say) ends; the next one starts
    // with a new press.
    if (!canLaunch) {
        BreakOffAim();
        return;
    }

    IsAiming = isAiming;
    if (isAiming) {
        engine::Vec3 v = ViewportDrag();
        // Within the dead zone the aim goes on but is hidden, and dragging further brings it back.
        // A release here ends it without a launch, which lets the player back out.
        if (glm::length(v) < Constants::DeadZone) {
            HideAim();
            StopLaunchParticles();
            if (released) CancelAim();
            return;
        }
        engine::Vec3 w = WorldDrag();
        engine::Vec3 direction = -engine::SafeNormalize(w);
        // A drag of 14 world units gives 14 / 7 = 2, and 28 or more gives the full 4.
        float power =
            std::clamp(glm::length(w) / Constants::DragPerPower, Constants::MinPower, Constants::MaxPower);
        LaunchForce = power;
        ShowAim(direction, power);
        float m =
            std::clamp(glm::length(w) / Constants::DragPerShake, Constants::MinShake, Constants::MaxShake);
        if (cometBody) cometBody->SetLocalPosition({random().Range(-m, m), random().Range(-m, m), 0});
        if (released) {
            if (cometBody) cometBody->SetLocalPosition({0, 0, 0});
            Launch(direction, power);
            isAiming = false;
            HideAim();
        }
    } else if (ButtonDown()) {
        isAiming = true;
        aimOrigin = mainCamera->ScreenToViewportPoint(engine::Vec3(CurrentAimPosition(), 0));
        GlobalEvents::BroadcastAimStartEvent();
        // Released in the same frame, the aim ends as a release at the press position does.
        if (released) CancelAim();
    }
    FollowArrowWithParticles();
}

void Slingshot::BreakOffAim() {
    IsAiming = false;
    HideAim();
    // BreakOffAim runs in each frame without permission; this test keeps OnAimEnd to one event per
    // aim.
    if (isAiming) {
        StopLaunchParticles();
        CancelAim();
    }
}

void Slingshot::CancelAim() {
    if (cometBody) cometBody->SetLocalPosition({0, 0, 0});
    isAiming = false;
    GlobalEvents::BroadcastAimEndEvent();
}

void Slingshot::StopLaunchParticles() {
    if (launchEffect && launchEffect->isPlaying()) launchEffect->Stop();
}

void Slingshot::FollowArrowWithParticles() {
    if (!launchEffect || !arrow) return;
    if (!arrow->gameObject().activeSelf())
        StopLaunchParticles();
    else if (!launchEffect->isPlaying())
        launchEffect->Play();
}

// direction is the way the comet will fly, so the parts go to the opposite side, where the drag
// is. With power 2, t is 0.5 and the grab marker's scale is 0.75 x (0.5 x 0.5 + 0.75) = 0.75.
void Slingshot::ShowAim(engine::Vec3 direction, float power) {
    float t = power / Constants::MaxPower;
    if (!arrow) return;
    // Turned before the head's position is read below, since the head is a child of the arrow and
    // moves with it.
    arrow->SetRight(-direction);
    if (arrowHead) arrowHead->SetLocalScale(Constants::AimedHeadScale);
    if (grab)
        grab->SetLocalScale(Constants::GrabScale *
                            (t * Constants::GrabScaleGrowth + Constants::GrabScaleAtNoPower));
    engine::Vec3 offset = -direction * PowerCurve.Evaluate(t) * Constants::GrabDistance;
    if (grab) grab->SetPosition(transform().position() + offset);
    if (arrowBody && arrowHead) {
        arrowBody->SetPosition(arrowHead->position() + (-direction * Constants::ArrowBodyBehindHead));
        // With an offset of 9 the body has to span 9 - 2 = 7 units, so its length scale is 7 / 2.5
        // = 2.8.
        arrowBody->SetLocalScale(
            {(glm::length(offset) - Constants::ArrowBodyShortfall) / Constants::ArrowBodyArtLength,
             Constants::ArrowBodyWidthScale, 1});
    }
    if (launchEffect) {
        launchEffect->SetRateOverTime(t * Constants::LaunchParticleRate);
        launchEffect->transform().SetRight(-direction);
    }
    // Switched on last, once the parts are in place; FollowArrowWithParticles starts the sparks by
    // this flag.
    arrow->gameObject().SetActive(true);
}

// Leaves isAiming alone, since Update also hides a short drag whose press is still held. It can be
// repeated without harm, as BreakOffAim does each frame.
void Slingshot::HideAim() {
    LaunchForce = 0;
    if (arrow) arrow->gameObject().SetActive(false);
    if (grab) grab->SetLocalScale(0);
    if (arrowBody) {
        arrowBody->SetPosition(transform().position());
        arrowBody->SetLocalScale(0);
    }
    if (arrowHead) arrowHead->SetLocalScale(1);
}

void Slingshot::Launch(engine::Vec3 direction, float power) {
    // Taken before the impulse: this is where GlobalEvents_OnUndoLastMove puts the comet back.
    previousLaunchPosition = transform().position();
    previousLaunchRotation = transform().rotation();
    if (arrow) arrow->gameObject().SetActive(false);
    float force = Constants::MinLaunchForce + power * Constants::MaxLaunchForce / 2;
    body->AddImpulse(XY(direction) * force);
    GravitySource* source = affectedByGravity ? affectedByGravity->CurrentGravitySource() : nullptr;
    if (source) {
        engine::Vec3 g = PhysicsHelper::CalculateGravitationalForce(*affectedByGravity, *source);
        if (CarriedProjectiles.empty()) {
            body->AddForce(-XY(g) * Constants::GravityAssistMultiplier);
        } else {
            for (auto& carried : CarriedProjectiles) {
                if (!carried) continue;
                if (auto* rb = carried->GetComponent<engine::Rigidbody2D>()) rb->AddForce(-XY(g));
                // With a force of 23, each carried object adds 23 x 0.33 = 7.59, so with two the
                // comet gets about 38.2 in all.
                body->AddImpulse(XY(direction) * force * Constants::CarriedImpulseShare);
            }
        }
    }
    GlobalEvents::BroadcastLaunchEvent(XY(direction), force);
    wasLaunched = true;
    canBurst = true;
}

void Slingshot::Burst() {
    canBurst = false;
    engine::Vec2 velocity = body->velocity();
    engine::Vec3 boost = engine::Vec3(engine::SafeNormalize(velocity), 0) * Constants::BurstForce;
    // A comet without spin counts as turning the positive way, so the burst adds spin even then.
    float spin = body->angularVelocity() >= 0 ? 1.0f : -1.0f;
    engine::Vec3 position = transform().position();
    if (GravitySource* source = affectedByGravity ? affectedByGravity->CurrentGravitySource() : nullptr) {
        engine::Vec3 away =
            engine::SafeNormalize(Flat(position - source->transform().position())) * Constants::BurstForce;
        // Both vectors are 12 long, but their middle gets shorter the more they differ: flying
        // along x with the source straight below gives (6, 6), about 8.5 long.
        boost = engine::Lerp(boost, away, Constants::BurstAwayShare);
    }
    body->AddImpulse(XY(boost));
    body->AddTorque(spin * Constants::BurstTorque);

    for (auto& carried : CarriedProjectiles) {
        if (!carried) continue;
        if (auto* c = carried->GetComponent<ICanBeCarried>()) c->Drop();
        auto* rb = carried->GetComponent<engine::Rigidbody2D>();
        if (!rb) continue;
        // Scaled by the mass, the impulse changes an object's speed by 12 whatever it weighs. The
        // comet takes the opposite impulse, so the total momentum stays the same.
        engine::Vec3 push = engine::SafeNormalize(Flat(carried->transform().position() - position)) *
                            Constants::BurstForce * rb->mass();
        rb->AddImpulse(XY(push));
        body->AddImpulse(-XY(push));
    }

    engine::Vec3 backwards = -engine::SafeNormalize(boost);
    for (auto& effect : BurstEffects) {
        if (!effect) continue;
        engine::GameObject& instance =
            PoolExtensionMethods::PoolInstantiate(world(), effect, position, engine::Quat(1, 0, 0, 0));
        instance.transform().SetRight(backwards);
    }
    if (audioSource && !FartSounds.empty())
        audioSource->PlayOneShot(
            FartSounds[static_cast<size_t>(random().Range(0, static_cast<int>(FartSounds.size())))]);

    CarriedProjectiles.clear();
    if (gameState) gameState->IsCarryingSuitcase = false;
    if (auto* face = GetComponentInChildren<FacialExpressions>()) StartSequence(BurstFace(face));
}

engine::Sequence Slingshot::BurstFace(engine::Ref<FacialExpressions> face) {
    face->SetExpression(ExpressionType::ChargingUp);
    co_await engine::Seconds(Constants::BurstFaceTime);
    // The face can be gone after the wait, so it is tested before it is used again.
    if (face) face->SetExpression(ExpressionType::Default);
}

// An object listed twice would count twice in the launch impulse and be pushed twice by a burst,
// so a repeat is ignored.
void Slingshot::PickUp(engine::GameObject& projectile) {
    for (auto& carried : CarriedProjectiles)
        if (carried.get() == &projectile) return;
    CarriedProjectiles.emplace_back(&projectile);
}

void Slingshot::DropAll() {
    for (auto& carried : CarriedProjectiles)
        if (carried)
            if (auto* c = carried->GetComponent<ICanBeCarried>()) c->Drop();
    CarriedProjectiles.clear();
    if (gameState) gameState->IsCarryingSuitcase = false;
}

void Slingshot::GlobalEvents_OnUndoLastMove() {
    transform().SetPosition(previousLaunchPosition);
    transform().SetRotation(previousLaunchRotation);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->Sleep();
    DropAll();
    canBurst = true;
    // Set here, canLaunch shows Update no change from false to true if the comet rests there, so
    // the undone launch neither adds a shot nor passes the turn.
    canLaunch = true;
    HideAim();
}

void Slingshot::GlobalEvents_OnCourseClear() {
    canLaunch = false;
    HideAim();
}

}  // namespace game
