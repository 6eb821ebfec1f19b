#pragma once
// Plays a hit sound from its object's own audio source when the object is bumped: one clip
// at random from the list for the contact's strength, taken from its PhysicsObject's contacts
// (and, if asked, soft ones from trigger-area entries). Contacts with gas make no sound, and
// the comet stays quiet against what it carries or pushes.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/physics/physics_object.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PlaySoundOnCollision : public engine::Component {
public:
    struct Constants {
        // Seconds of game time between two sounds from contacts, and from trigger entries.
        static constexpr float MinContactInterval = 0.5f;
        static constexpr float MinTriggerInterval = 0.15f;
    };

    std::vector<engine::AudioClipRef> NormalHit;
    std::vector<engine::AudioClipRef> HardHit;
    std::vector<engine::AudioClipRef> SoftHit;
    // Bodies touching this one show no contact effects of their own.
    bool HasPriority = false;
    bool UseTriggerForSoft = false;

    // One clip of the strength's list, at random, as a one-shot; nothing if the list is empty.
    void PlaySound(CollisionStrength strength);

    void Start() override;

    void PhysicsObject_OnCollision(const engine::Collision2D& collision, CollisionStrength strength);
    void PhysicsObject_OnTriggerCollision(engine::Collider2D& other, CollisionStrength strength);

    static void Reflect(engine::TypeBuilder<PlaySoundOnCollision>& t);

private:
    // The comet ignores what it carries or pushes; nobody sounds against gas.
    bool IsMuted(const engine::GameObject& other) const;

    double previousPlayTime = -1e9;
    double previousTriggerPlayTime = -1e9;
    engine::AudioSource* audioSource = nullptr;
    PhysicsObject* physicsObject = nullptr;
    engine::Subscription collisionSubscription;
    engine::Subscription triggerSubscription;
};

}  // namespace game
