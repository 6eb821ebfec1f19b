#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or its
// parents; without one it is static and placed with its own object. Its shape is authored in
// its object's own coordinates and built into the body with the object's scale and its
// placement below the body; it is rebuilt when those change. A disabled collider takes no
// part in the simulation: its contacts end when it is disabled.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/reflect/registry.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class ColliderShapes;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Vec2 offset() const { return Offset; }
    float friction() const { return Friction; }
    float bounciness() const { return Bounciness; }
    // A trigger area reports entries and exits but does not push anything.
    bool isTrigger() const { return IsTrigger; }
    // Marks a collider that a physics effector (Effector2D) works through.
    bool usedByEffector() const { return UsedByEffector; }
    // The layer of the collider's object.
    int layer() const;
    // The body the collider belongs to; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

    // The points where the collider touches other colliders now, in world coordinates,
    // written to out; returns how many. Trigger areas touch at no points.
    int GetContacts(std::span<ContactPoint2D> out) const;

    // Enabling builds the shapes into the body; disabling removes them and ends their contacts
    // at once (delivered before returning).
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Offset", &Collider2D::Offset)
            .Field("Friction", &Collider2D::Friction, Limits::NonNegative())
            .Field("Bounciness", &Collider2D::Bounciness, Limits::Between(0, 1))
            .Field("IsTrigger", &Collider2D::IsTrigger)
            .Field("UsedByEffector", &Collider2D::UsedByEffector);
    }

    // --- For the physics components ---
    // Moves onto a body that woke after the collider was enabled, if it is the nearest one.
    void AttachTo(Rigidbody2D& body);
    // Lets go of a Box2D body that is about to be destroyed.
    void ReleaseBody(b2Body& body);
    // Before a step: follows a moved transform (static colliders) and rebuilds the shape when
    // its scale or placement below the body changed.
    void FollowTransform();

protected:
    // Adds the collider's shapes, in its object's own coordinates (without the offset).
    virtual void CreateShapes(ColliderShapes& shapes) const = 0;
    // Builds the shapes anew after a change of the collider's geometry.
    void Rebuild();

private:
    friend class ColliderShapes;
    struct ShapeStamp {
        std::uint64_t placement = 0;  // of the collider's object below the body's
        Vec3 scale{1};                // of the body's object
        bool operator==(const ShapeStamp&) const = default;
    };
    void Build();
    void Unbuild();
    const Transform& frame() const;  // the transform the body follows
    ShapeStamp CurrentShapeStamp() const;

    // Authored (see Reflect); read-only at run time.
    Vec2 Offset{0, 0};
    float Friction = 0.4f;
    float Bounciness = 0;
    bool IsTrigger = false;
    bool UsedByEffector = false;

    PhysicsWorld* physics_ = nullptr;  // set while enabled
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;  // the body the fixtures are on
    bool ownsBody_ = false;   // a static body of the collider's own
    std::vector<b2Fixture*> fixtures_;
    ShapeStamp shapeStamp_;
    std::uint64_t placementStamp_ = 0;  // of a static collider's own body
};

}  // namespace engine
