/*
 * Turns the contact events of the object's PhysicsObject into pooled effects. Start subscribes two
 * handlers, one for solid contacts and one for trigger entries; each filters by strength and by
 * its own timer, works out a position and hands over to CreateEffect. UseTriggerForSoft decides
 * which of the two handles soft hits, so one bump isn't shown twice.
 */
#include "game/effects/create_effect_on_collision.hpp"

#include <array>

#include "engine/core/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "game/core/event_manager.hpp"
#include "game/effects/pick_by_strength.hpp"
#include "game/effects/play_sound_on_collision.hpp"
#include "game/effects/pool_extension_methods.hpp"
#include "game/physics/physics_helper.hpp"

namespace game {

ENGINE_COMPONENT(CreateEffectOnCollision);

void CreateEffectOnCollision::Reflect(engine::TypeBuilder<CreateEffectOnCollision>& t) {
    t.Field("NormalHit", &CreateEffectOnCollision::NormalHit)
        .Field("HardHit", &CreateEffectOnCollision::HardHit)
        .Field("SoftHit", &CreateEffectOnCollision::SoftHit)
        .Field("UseTriggerForSoft", &CreateEffectOnCollision::UseTriggerForSoft)
        .Field("UseScreenShake", &CreateEffectOnCollision::UseScreenShake);
}

void CreateEffectOnCollision::Start() {
    physicsObject = GetComponent<PhysicsObject>();
    polygonCollider = GetComponent<engine::PolygonCollider2D>();
    // Without a PhysicsObject there is nothing to subscribe to, and effects come only from direct
    // calls to CreateEffect.
    if (!physicsObject) return;
    collisionSubscription =
        physicsObject->OnCollision.SubscribeScoped(this, &CreateEffectOnCollision::PhysicsObject_OnCollision);
    triggerSubscription = physicsObject->OnTriggerCollision.SubscribeScoped(
        this, &CreateEffectOnCollision::PhysicsObject_OnTriggerCollision);
}

void CreateEffectOnCollision::CreateEffect(const engine::Vec3& position, CollisionStrength strength) {
    if (strength == CollisionStrength::Hard && UseScreenShake)
        GlobalEvents::BroadcastScreenShakeEvent(Constants::ShakeStrength, Constants::ShakeDuration);
    // Any strength other than Normal or Hard picks the soft template, None included, so the
    // contact handler drops None before calling.
    const engine::Template& effect = PickByStrength(strength, NormalHit, HardHit, SoftHit);
    if (!effect) return;
    PoolExtensionMethods::PoolInstantiate(world(), effect, position, engine::Quat(1, 0, 0, 0));
}

void CreateEffectOnCollision::PhysicsObject_OnCollision(const engine::Collision2D& collision,
                                                        CollisionStrength strength) {
    if (strength == CollisionStrength::None) return;
    // Soft hits are left to the trigger handler when it is in charge of them.
    if (strength == CollisionStrength::Soft && UseTriggerForSoft) return;
    double now = time().time();
    // Contacts at 1.00, 1.10 and 1.20 s show effects at 1.00 and 1.20: the dropped one doesn't
    // restart the wait. The start value far in the past lets the first contact through.
    if (now - previousPlayTime < Constants::MinContactInterval) return;
    auto* otherSound = collision.gameObject().GetComponent<PlaySoundOnCollision>();
    if (otherSound && otherSound->HasPriority) return;
    // Stored only after the priority check, so a contact left to the other body doesn't hold back
    // the next one.
    previousPlayTime = now;
    CreateEffect(PhysicsHelper::CalculateContactPoint(collision), strength);
}

void CreateEffectOnCollision::PhysicsObject_OnTriggerCollision(engine::Collider2D& other,
                                                               CollisionStrength strength) {
    // Trigger entries count only as soft hits, and entering a wall's area shows nothing.
    if (!UseTriggerForSoft || strength != CollisionStrength::Soft || other.gameObject().CompareTag("Wall"))
        return;
    double now = time().time();
    // A separate timer from the contacts', so a solid hit doesn't suppress a trigger entry just
    // after it.
    if (now - previousTriggerPlayTime < Constants::MinTriggerInterval) return;
    previousTriggerPlayTime = now;
    CreateEffect(TriggerEntryPoint(other.transform().position()), CollisionStrength::Soft);
}

// Casts a ray from each polygon point, all parallel to the line between the two centres, and keeps
// the point with the shortest run. Falls back to the object's own position when there is no
// polygon, when both positions coincide, or when no ray is shorter than the distance between the
// centres.
engine::Vec3 CreateEffectOnCollision::TriggerEntryPoint(const engine::Vec3& otherPosition) const {
    engine::Vec3 centre = transform().position();
    engine::Vec3 best = centre;
    if (!polygonCollider) return best;
    engine::Vec2 toOther = engine::Vec2(otherPosition - centre);
    float length = glm::length(toOther);
    // Coinciding positions give no direction, and the division below would be by zero.
    if (length <= 0) return best;
    engine::Vec2 direction = toOther / length;
    auto& physics = world().system<engine::PhysicsWorld>();
    std::array<engine::RaycastHit2D, 1> hit;
    float nearest = length;
    for (engine::Vec2 point : polygonCollider->points()) {
        engine::Vec2 origin = engine::Vec2(centre) + point;
        // Take points at x = 1 and x = -1, with the other object 5 units to the right and its near
        // edge at 4. If nothing else is in the way, the rays run 3 and 5 units, so the point at 1
        // is chosen. A ray without a hit counts as 0.
        float distance = physics.Raycast(origin, direction, length, hit, 1u << engine::Layers::Default) > 0
                             ? hit[0].distance
                             : 0;
        // Strictly nearer, so on a tie the earlier point stays, and after a 0 no later point can
        // replace it.
        if (nearest > distance) {
            nearest = distance;
            best = centre + engine::Vec3(point, 0);
        }
    }
    return best;
}

}  // namespace game
