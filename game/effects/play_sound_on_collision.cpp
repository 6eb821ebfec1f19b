/*
 * Plays hit sounds from the contact events of the object's PhysicsObject. Each of the two handlers
 * filters by strength, by its own timer and by IsMuted, then PlaySound picks a clip.
 * UseTriggerForSoft moves soft hits from the contact handler to the trigger handler, so one bump
 * isn't heard twice.
 */
#include "game/effects/play_sound_on_collision.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/effects/pick_by_strength.hpp"

namespace game {

ENGINE_COMPONENT(PlaySoundOnCollision);

void PlaySoundOnCollision::Reflect(engine::TypeBuilder<PlaySoundOnCollision>& t) {
    t.Field("NormalHit", &PlaySoundOnCollision::NormalHit)
        .Field("HardHit", &PlaySoundOnCollision::HardHit)
        .Field("SoftHit", &PlaySoundOnCollision::SoftHit)
        .Field("HasPriority", &PlaySoundOnCollision::HasPriority)
        .Field("UseTriggerForSoft", &PlaySoundOnCollision::UseTriggerForSoft);
}

void PlaySoundOnCollision::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    physicsObject = GetComponent<PhysicsObject>();
    // Without a PhysicsObject no handler is attached, but PlaySound can still be called directly.
    if (!physicsObject) return;
    collisionSubscription =
        physicsObject->OnCollision.SubscribeScoped(this, &PlaySoundOnCollision::PhysicsObject_OnCollision);
    triggerSubscription = physicsObject->OnTriggerCollision.SubscribeScoped(
        this, &PlaySoundOnCollision::PhysicsObject_OnTriggerCollision);
}

void PlaySoundOnCollision::PlaySound(CollisionStrength strength) {
    const auto& clips = PickByStrength(strength, NormalHit, HardHit, SoftHit);
    // An empty list is a valid way to leave a strength silent, and has to be caught before a clip
    // is indexed.
    if (clips.empty() || !audioSource) return;
    audioSource->PlayOneShot(clips[static_cast<size_t>(random().Range(0, static_cast<int>(clips.size())))]);
}

bool PlaySoundOnCollision::IsMuted(const engine::GameObject& other) const {
    // Applies only when this object is the comet; a projectile or suitcase with this component
    // isn't muted against the comet by this test.
    if (gameObject().CompareTag("Player") && (other.CompareTag("Projectile") || other.CompareTag("Suitcase")))
        return true;
    auto* otherPhysics = other.GetComponent<PhysicsObject>();
    return otherPhysics && otherPhysics->IsGas;
}

void PlaySoundOnCollision::PhysicsObject_OnCollision(const engine::Collision2D& collision,
                                                     CollisionStrength strength) {
    if (strength == CollisionStrength::None) return;
    if (strength == CollisionStrength::Soft && UseTriggerForSoft) return;
    double now = time().time();
    // Hits at 2.0, 2.3 and 2.6 s sound at 2.0 and 2.6: the one at 2.3 is dropped without
    // restarting the wait.
    if (now - previousPlayTime < Constants::MinContactInterval) return;
    if (IsMuted(collision.gameObject())) return;
    // Stored only once the contact is known to be audible, so brushing gas doesn't silence a solid
    // hit right after it.
    previousPlayTime = now;
    PlaySound(strength);
}

void PlaySoundOnCollision::PhysicsObject_OnTriggerCollision(engine::Collider2D& other,
                                                            CollisionStrength strength) {
    // Only soft entries pass, and walls are left out, as their trigger areas make no sound here.
    if (!UseTriggerForSoft || strength != CollisionStrength::Soft || other.gameObject().CompareTag("Wall"))
        return;
    double now = time().time();
    if (now - previousTriggerPlayTime < Constants::MinTriggerInterval) return;
    if (IsMuted(other.gameObject())) return;
    // As with contacts, a muted entry leaves the timer alone. The two timers are separate, so an
    // entry can sound right after a contact.
    previousTriggerPlayTime = now;
    PlaySound(strength);
}

}  // namespace game
