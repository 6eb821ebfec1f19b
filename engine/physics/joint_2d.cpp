/*
 * Ties a Box2D joint to the life of its component. Enabling registers with the physics world and
 * tries to make the joint; if a body is missing it waits, and the world asks again before a step.
 * Disabling, or the release of either body, takes it away.
 */
#include "engine/physics/joint_2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

void Joint2D::OnEnable() {
    physics_ = &world().system<PhysicsWorld>();
    physics_->Add(*this);
    Make();
}

void Joint2D::OnDisable() {
    // Must come first: destroying the joint still needs physics_.
    Destroy();
    physics_->Remove(*this);
    physics_ = nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    ConnectedBody = body;
    if (!physics_) return;  // made when enabled
    Destroy();
    Make();
}

void Joint2D::CreateIfWaiting() {
    if (waiting_) Make();
}

void Joint2D::ReleaseBody(b2Body& body) {
    // Box2D destroys a body's joints along with it, so joint_ would dangle if this ran later.
    if (joint_ && (joint_->GetBodyA() == &body || joint_->GetBodyB() == &body)) Destroy();
}

void Joint2D::Destroy() {
    if (joint_) physics_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
    waiting_ = false;
}

// Overwrites joint_ without destroying it, so callers must hold no joint at this point.
void Joint2D::Make() {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    Rigidbody2D* other = ConnectedBody.get();
    b2Body* ownBody = own ? own->box2dBody() : nullptr;
    b2Body* otherBody = other ? other->box2dBody() : &physics_->ground();
    waiting_ = !ownBody || !otherBody;
    // A body joined to itself gets no joint and does not wait for one.
    if (waiting_ || ownBody == otherBody) return;
    auto scaled = [](Vec2 anchor, const Transform& t) { return ToB2(anchor * Vec2(t.lossyScale())); };
    Bodies bodies{otherBody, ownBody, {}, scaled(Anchor, own->transform()), EnableCollision};
    if (AutoConfigureConnectedAnchor) {
        bodies.connectedAnchor = otherBody->GetLocalPoint(ownBody->GetWorldPoint(bodies.ownAnchor));
    } else {
        // The ground body sits at the origin, so without a connected body the anchor is a world
        // position and is not scaled.
        bodies.connectedAnchor = other ? scaled(ConnectedAnchor, other->transform()) : ToB2(ConnectedAnchor);
    }
    joint_ = Create(physics_->box2d(), bodies);
}

}  // namespace engine
