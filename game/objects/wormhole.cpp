/*
 * Pulls in the player's and the AI's bodies when they come near, swallows one that is slow enough
 * close to the centre, and starts what follows. FixedUpdate hands the bodies to Handle: swallowing
 * the player sets courseClear and leads through fireworks to the course-clear event, while
 * swallowing the AI sets aiSuckedIn and passes the turn on after a delay. Once courseClear is set,
 * the pull goes on but nothing more is swallowed.
 */
#include "game/objects/wormhole.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/launcher.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/background_music.hpp"
#include "game/effects/pool_extension_methods.hpp"

namespace game {

ENGINE_COMPONENT(Wormhole);

void Wormhole::Reflect(engine::TypeBuilder<Wormhole>& t) {
    t.Field("CourseClearSfx", &Wormhole::CourseClearSfx)
        .Field("PlayerEffect", &Wormhole::PlayerEffect)
        .Field("RockyEffect", &Wormhole::RockyEffect)
        .Operation("StartFireworks", &Wormhole::StartFireworks)
        .Operation("StopFireworks", &Wormhole::StopFireworks)
        .Operation("BroadcastCourseClear", &Wormhole::BroadcastCourseClear);
}

void Wormhole::Start() {
    gameState = world().FindObjectOfType<InGameStateManager>();
    if (engine::GameObject* p = world().FindWithTag("Player"))
        player = p->GetComponent<engine::Rigidbody2D>();
    // Without an object tagged AI, ai stays null and FixedUpdate handles the player alone.
    if (engine::GameObject* a = world().FindWithTag("AI")) ai = a->GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* f = transform().Find("Fireworks"))
        fireworks = f->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void Wormhole::StartFireworks() {
    if (fireworks) fireworks->Play(true);
}

void Wormhole::StopFireworks() {
    if (fireworks) fireworks->Stop(true);
}

void Wormhole::BroadcastCourseClear() {
    GlobalEvents::BroadcastCourceClearEvent();
}

void Wormhole::FixedUpdate() {
    if (player) Handle(*player, true);
    if (ai && !aiSuckedIn) Handle(*ai, false);
}

void Wormhole::Handle(engine::Rigidbody2D& body, bool isPlayer) {
    engine::Vec3 centre = transform().position();
    engine::Vec3 at = body.transform().position();
    engine::Vec2 toCentre(centre.x - at.x, centre.y - at.y);
    float distance = glm::length(toCentre);
    if (!(distance < Constants::EventHorizon)) return;  // a NaN distance is never near

    // The pull has the same strength at any distance inside the horizon, since the direction is
    // normalized first.
    body.AddForce(engine::SafeNormalize(toCentre) * Constants::PullForce);
    // Applied on each physics step spent inside the horizon, so the factor compounds: two steps
    // scale the speed by Brake squared, apart from the pull.
    body.SetVelocity(body.velocity() * Constants::Brake);
    body.SetAngularVelocity(Constants::Brake);
    if (courseClear) return;
    // Both conditions must hold, so a body crossing the centre too fast flies on. The speed is
    // read after the braking above.
    if (!(distance < Constants::SwallowRadius && glm::length(body.velocity()) < Constants::VelocityThreshold))
        return;

    body.transform().SetPosition(centre);
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    if (engine::Trace* trace = world().trace()) trace->Write({{"swallowed", body.gameObject().name()}});
    if (auto* launcher = body.GetComponent<Launcher>()) launcher->SetEnabled(false);
    if (isPlayer) {
        SuckIn(body, PlayerEffect);
        // FixedUpdate keeps passing the player in after this, so without the flag each further
        // step would start the sequence and the sound again.
        courseClear = true;
        StartSequence(CourseClearSequence());
        if (auto* music = world().FindObjectOfType<BackgroundMusic>()) music->FadeOut();
        if (CourseClearSfx)
            if (auto* source = body.GetComponent<engine::AudioSource>()) source->PlayOneShot(CourseClearSfx);
        GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode::ZoomIntoGoal, nullptr, true);
    } else {
        aiSuckedIn = true;
        // Recorded at once, before TurnSwitch asks for the next team after its delay.
        if (gameState) gameState->RockyFinished = true;
        SuckIn(body, RockyEffect);
        StartSequence(TurnSwitch());
    }
}

// Hides the body by scaling it to zero rather than switching it off, so its object stays active
// and its audio source can still play the clear sound. Being kinematic, it no longer answers to
// forces. The effect becomes a child of the wormhole and takes over the body's rotation; without
// one the body just vanishes.
void Wormhole::SuckIn(engine::Rigidbody2D& body, const engine::Template& effect) {
    body.transform().SetLocalScale(0);
    body.SetKinematic(true);
    if (!effect) return;
    engine::GameObject& instance = PoolExtensionMethods::PoolInstantiate(
        world(), effect, transform().position(), body.transform().rotation(), &transform());
    instance.transform().SetLocalPosition({0, 0, 0});
    if (auto* animator = instance.GetComponent<engine::Animator>()) animator->Play("SuckedIn");
}

// The course-clear event comes only after both waits, so the fireworks are over before listeners
// react.
engine::Sequence Wormhole::CourseClearSequence() {
    StartFireworks();
    co_await engine::Seconds(Constants::FireworksTime);
    StopFireworks();
    co_await engine::Seconds(Constants::AfterFireworksTime);
    GlobalEvents::BroadcastCourceClearEvent();
}

engine::Sequence Wormhole::TurnSwitch() {
    co_await engine::Seconds(Constants::TurnSwitchDelay);
    if (!gameState) co_return;
    // The team is stored before the broadcast, so that listeners who read the state find the same
    // team as in the event. The shot count is passed on unchanged.
    gameState->CurrentTeam = gameState->NextTeam();
    GlobalEvents::BroadcastTurnStartEvent(gameState->Shots, gameState->CurrentTeam);
}

}  // namespace game
