/*
 * Moves an astronaut between drifting, being carried and being taken in. Touching the Player
 * object sets carriedBy, connects the joint and subscribes to the carrier's collisions; a strong
 * enough knock ends in LetGo, which undoes all three. canBePickedUp then stays false until the
 * ready-to-launch event. Each frame Update first checks whether the spacecraft can take the
 * astronaut in, and otherwise runs the scream and, while that is quiet, the radio chatter.
 */
#include "game/objects/astronaut.hpp"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/event_manager.hpp"
#include "game/objects/grab_feedback.hpp"
#include "game/objects/spacecraft.hpp"
#include "game/physics/physics_helper.hpp"
#include "game/player/slingshot.hpp"

namespace game {

ENGINE_COMPONENT(Astronaut);

void Astronaut::Reflect(engine::TypeBuilder<Astronaut>& t) {
    t.Field("GrabEffect", &Astronaut::GrabEffect)
        .Field("Scream", &Astronaut::Scream)
        .Field("Talk", &Astronaut::Talk);
}

void Astronaut::Start() {
    physics = GetComponent<PhysicsObject>();
    joint = GetComponent<engine::Joint2D>();
    audioSource = GetComponent<engine::AudioSource>();
    sweat = GetComponent<engine::ParticleSystem>();
    if (engine::Transform* r = transform().Find("Radio"))
        radio = r->gameObject().GetComponent<engine::ParticleSystem>();
    home = world().FindObjectOfType<Spacecraft>();
    if (joint) joint->SetEnabled(false);
    if (sweat) sweat->SetEmissionEnabled(false);
    // Astronauts do not chatter in step.
    talkWait = random().Range(0.0f, Constants::TalkWaitTime);
    StopRadio();
    if (physics)
        onCollision = physics->OnCollision.SubscribeScoped(this, &Astronaut::PhysicsObject_OnCollision);
    onReadyToLaunch =
        GlobalEvents::OnReadyToLaunch.SubscribeScoped(this, &Astronaut::GlobalEvents_OnReadyToLaunch);
}

void Astronaut::PhysicsObject_OnCollision(const engine::Collision2D& collision, CollisionStrength strength) {
    // While carried, a Normal collision on the astronaut itself shakes it loose. The return keeps
    // a further touch of the Player from starting a second pick-up.
    if (IsCarried()) {
        if (strength == CollisionStrength::Normal) LetGo();
        return;
    }
    if (canBePickedUp && collision.gameObject().tag() == "Player") PickUpBy(collision);
}

void Astronaut::PickUpBy(const engine::Collision2D& collision) {
    engine::GameObject& comet = collision.gameObject();
    carriedBy = &comet;
    if (auto* slingshot = comet.GetComponent<Slingshot>()) slingshot->PickUp(gameObject());
    if (auto* carrier = comet.GetComponent<PhysicsObject>())
        onCarrierCollision = carrier->OnCollision.SubscribeScoped(this, &Astronaut::Carrier_OnCollision);
    if (joint) {
        joint->SetConnectedBody(collision.rigidbody);
        joint->SetEnabled(true);
    }
    ShowGrab(world(), GrabEffect, PhysicsHelper::CalculateContactPoint(collision), comet, gameObject());
}

void Astronaut::Carrier_OnCollision(const engine::Collision2D& collision, CollisionStrength strength) {
    // The carrier also reports its contacts with the astronaut it tows, and those must not knock
    // it off.
    if (!IsCarried() || &collision.gameObject() == &gameObject()) return;
    if (strength == CollisionStrength::Hard && collision.ownRigidbody != GetComponent<engine::Rigidbody2D>())
        LetGo();
}

// Ends the tow but leaves the slingshot's list alone; LetGo is the variant that also clears the
// entry there. The carrier subscription has to go too, or later hits on the comet would still
// reach this astronaut.
void Astronaut::Drop() {
    onCarrierCollision.reset();
    if (joint) {
        joint->SetEnabled(false);
        joint->SetConnectedBody(nullptr);
    }
    canBePickedUp = false;
    carriedBy = nullptr;
}

void Astronaut::LetGo() {
    // The list entry is removed before Drop, because Drop clears carriedBy, the only way to the
    // slingshot.
    if (carriedBy)
        if (auto* slingshot = carriedBy->GetComponent<Slingshot>())
            std::erase_if(slingshot->CarriedProjectiles,
                          [&](const auto& carried) { return carried.get() == &gameObject(); });
    Drop();
}

void Astronaut::GlobalEvents_OnReadyToLaunch() {
    canBePickedUp = true;
}

void Astronaut::Update() {
    // The distance must be strictly below Range, so a craft without a ring, whose range is 0,
    // takes nobody in. IsBusy makes other astronauts in range wait for their turn.
    if (home && !home->IsBusy &&
        glm::length(transform().position() - home->transform().position()) < home->Range()) {
        home->PickUpAstronaut(*this);
        return;
    }
    auto* body = GetComponent<engine::Rigidbody2D>();
    float speed = body ? glm::length(body->velocity()) : 0;
    if (UpdateScream(speed)) Chatter();
}

// Two thresholds keep the scream from flickering: it starts above 15 and ends only below 1, so at
// speed 8 the previous state holds. Being carried prevents a new scream but does not end a running
// one. screamStart begins at -2, so the first scream is possible as soon as the clock passes 0.
bool Astronaut::UpdateScream(float speed) {
    if (speed > Constants::ScreamVelocity) {
        if (!isScreaming && !IsCarried() && time().time() - screamStart > Constants::ScreamInterval) {
            if (sweat) sweat->SetEmissionEnabled(true);
            screamStart = time().time();
            isScreaming = true;
            if (Scream && audioSource) audioSource->PlayOneShot(Scream);
        }
    } else if (speed < Constants::CalmVelocity) {
        if (sweat) sweat->SetEmissionEnabled(false);
        isScreaming = false;
    }
    if (!isScreaming) return true;
    StopRadio();
    return false;
}

// Plays one burst: three words 0.25 seconds apart, then a pause. talkCount is compared before it
// is raised, so passes with 0, 1 and 2 speak, and the pass with 3 resets it, stops the radio and
// waits 5 seconds. The timers stand still during a scream, as Update does not call this then.
void Astronaut::Chatter() {
    float dt = time().deltaTime();
    if (talkWait > 0) {
        talkWait -= dt;
        return;
    }
    if (talkDelay > 0) {
        talkDelay -= dt;
        return;
    }
    if (radio && !radio->isPlaying()) radio->Play();
    if (talkCount++ >= Constants::TalkCount) {
        talkCount = 0;
        talkWait = Constants::TalkWaitTime;
        StopRadio();
        return;
    }
    talkDelay = Constants::TalkDelayBetweenWords;
    if (!Talk.empty() && audioSource)
        audioSource->PlayOneShot(Talk[static_cast<size_t>(random().Range(0, static_cast<int>(Talk.size())))]);
}

void Astronaut::StopRadio() {
    if (radio && radio->isPlaying()) radio->Stop();
}

}  // namespace game
