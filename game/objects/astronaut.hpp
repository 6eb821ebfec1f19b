#pragma once
// A stranded astronaut: it clings to the comet that touches it and is taken in by the
// spacecraft once within its range, carried or drifting; astronaut courses count those taken
// in. A Normal bump or a Hard hit on the comet knocks it off, and it cannot be picked up again
// until the comet has come to rest. It screams when flung fast on its own and chatters on its
// radio otherwise.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/course/stranded_astronaut.hpp"
#include "game/physics/physics_object.hpp"
#include "game/player/i_can_be_carried.hpp"

namespace engine {
class AudioSource;
class Joint2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class Spacecraft;

class Astronaut : public StrandedAstronaut, public ICanBeCarried {
public:
    struct Constants {
        // Speed above which a free astronaut screams, world units per second.
        static constexpr float ScreamVelocity = 15;
        // Speed below which it calms down, world units per second.
        static constexpr float CalmVelocity = 1;
        // Seconds between screams.
        static constexpr float ScreamInterval = 2;
        // Seconds of silence between bursts of chatter, between words, and words per burst.
        static constexpr float TalkWaitTime = 5;
        static constexpr float TalkDelayBetweenWords = 0.25f;
        static constexpr int TalkCount = 3;
    };

    engine::Template GrabEffect;
    engine::AudioClipRef Scream;
    std::vector<engine::AudioClipRef> Talk;

    void Drop() override;
    // Knocked off or taken in: dropped, and off the carrier's list, so that the carrier's
    // launches and bursts no longer count it.
    void LetGo();
    bool IsCarried() const { return carriedBy.get() != nullptr; }

    void Start() override;
    void Update() override;
    void PhysicsObject_OnCollision(const engine::Collision2D& collision, CollisionStrength strength);
    void Carrier_OnCollision(const engine::Collision2D& collision, CollisionStrength strength);
    void GlobalEvents_OnReadyToLaunch();

    static void Reflect(engine::TypeBuilder<Astronaut>& t);

private:
    void PickUpBy(const engine::Collision2D& collision);
    // False when the frame's business ends with screaming.
    bool UpdateScream(float speed);
    void Chatter();
    void StopRadio();

    // On the astronaut itself.
    PhysicsObject* physics = nullptr;
    engine::Joint2D* joint = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::ParticleSystem* sweat = nullptr;
    // Elsewhere.
    engine::Ref<engine::GameObject> carriedBy;
    engine::Ref<engine::ParticleSystem> radio;
    engine::Ref<Spacecraft> home;
    bool canBePickedUp = true;
    bool isScreaming = false;
    double screamStart = -Constants::ScreamInterval;
    float talkWait = 0;
    float talkDelay = 0;
    int talkCount = 0;
    engine::Subscription onCollision;
    engine::Subscription onCarrierCollision;
    engine::Subscription onReadyToLaunch;
};

}  // namespace game
