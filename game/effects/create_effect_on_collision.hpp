#pragma once
// Shows a pooled effect where its object is bumped: one template per contact strength, taken
// from the object's own PhysicsObject contacts (and, if asked, soft ones from trigger-area
// entries, placed at the nearest point of its polygon). Hard hits may also shake the screen.
// A contact with a body whose PlaySoundOnCollision has priority shows nothing here.

#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/physics/physics_object.hpp"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class CreateEffectOnCollision : public engine::Component {
public:
    struct Constants {
        // Seconds of game time between two effects from contacts, and from trigger entries.
        static constexpr float MinContactInterval = 0.15f;
        static constexpr float MinTriggerInterval = 0.15f;
        // The screen shake of a hard hit: strength and seconds.
        static constexpr float ShakeStrength = 50;
        static constexpr float ShakeDuration = 0.33f;
    };

    engine::Template NormalHit;
    engine::Template HardHit;
    engine::Template SoftHit;
    bool UseTriggerForSoft = false;
    bool UseScreenShake = false;

    // The template for the strength, from the pool at position; a hard hit shakes the screen
    // first if asked, even without a template.
    void CreateEffect(const engine::Vec3& position, CollisionStrength strength);

    void Start() override;

    void PhysicsObject_OnCollision(const engine::Collision2D& collision, CollisionStrength strength);
    void PhysicsObject_OnTriggerCollision(engine::Collider2D& other, CollisionStrength strength);

    static void Reflect(engine::TypeBuilder<CreateEffectOnCollision>& t);

private:
    // Of this object's polygon points (offsets from its position, unrotated), the one whose
    // ray toward other's position is shortest; a ray that meets nothing wins at once.
    engine::Vec3 TriggerEntryPoint(const engine::Vec3& otherPosition) const;

    double previousPlayTime = -1e9;
    double previousTriggerPlayTime = -1e9;
    PhysicsObject* physicsObject = nullptr;
    engine::PolygonCollider2D* polygonCollider = nullptr;
    engine::Subscription collisionSubscription;
    engine::Subscription triggerSubscription;
};

}  // namespace game
