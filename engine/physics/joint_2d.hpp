#pragma once
// Base of the joints. A joint links the Rigidbody2D on its own object to a connected body, or
// to a fixed point of the world when there is none. Anchors are in each body's own
// coordinates (scaled with its object); with AutoConfigureConnectedAnchor the connected
// anchor is wherever the own anchor is when the joint is made. A disabled joint holds nothing.
// The joint is made when both bodies exist (at the latest before the next physics step), and
// made anew when the connected body changes; it is gone with either body.

#include <box2d/b2_math.h>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/reflect/registry.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;

class Joint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return ConnectedBody.get(); }
    // Null fixes the joint to the world.
    void SetConnectedBody(Rigidbody2D* body);

    // Enabling makes the joint (or waits for its bodies); disabling removes it.
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("ConnectedBody", &Joint2D::ConnectedBody)
            .Field("Anchor", &Joint2D::Anchor)
            .Field("ConnectedAnchor", &Joint2D::ConnectedAnchor)
            .Field("AutoConfigureConnectedAnchor", &Joint2D::AutoConfigureConnectedAnchor)
            .Field("EnableCollision", &Joint2D::EnableCollision);
    }

    // --- For the physics world ---
    void CreateIfWaiting();
    // Lets go of a Box2D body that is about to be destroyed (the joint goes with it).
    void ReleaseBody(b2Body& body);

protected:
    // The two bodies of a joint being made: A is the connected body (or the world's ground), B
    // the own one; anchors in their local coordinates.
    struct Bodies {
        b2Body* connected;
        b2Body* own;
        b2Vec2 connectedAnchor;
        b2Vec2 ownAnchor;
        bool collideConnected;
        template <class Def>
        void Fill(Def& def) const {
            def.bodyA = connected;
            def.bodyB = own;
            def.localAnchorA = connectedAnchor;
            def.localAnchorB = ownAnchor;
            def.collideConnected = collideConnected;
        }
    };
    // Makes the Box2D joint between the bodies.
    virtual b2Joint* Create(b2World& world, const Bodies& bodies) = 0;
    // The Box2D joint; null while there is none.
    b2Joint* box2dJoint() const { return joint_; }

private:
    void Make();
    void Destroy();

    // Authored (see Reflect); each changes only through its setter above, where it has one.
    Ref<Rigidbody2D> ConnectedBody;
    Vec2 Anchor{0, 0};
    Vec2 ConnectedAnchor{0, 0};
    bool AutoConfigureConnectedAnchor = true;
    bool EnableCollision = false;

    PhysicsWorld* physics_ = nullptr;  // set while enabled
    b2Joint* joint_ = nullptr;
    bool waiting_ = false;  // for a body that has not woken yet
};

}  // namespace engine
