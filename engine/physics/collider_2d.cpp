/*
 * Keeps a collider's Box2D fixtures in step with its component. Build picks the body, either the
 * nearest Rigidbody2D's or a static one of its own, and fills it through CreateShapes; Unbuild
 * undoes this, and enabling, disabling and rebuilding are made of the two. FollowTransform
 * compares stored stamps with fresh ones to decide between doing nothing, moving the body and
 * rebuilding.
 */
#include "engine/physics/collider_2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/collider_shapes.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/placement_stamp.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

int Collider2D::layer() const {
    return gameObject().layer();
}

void Collider2D::OnEnable() {
    physics_ = &world().system<PhysicsWorld>();
    physics_->Add(*this);
    Build();
}

void Collider2D::OnDisable() {
    // Unbuild needs physics_ to destroy an own body, and the contacts it ended are delivered
    // before the pointer is cleared.
    Unbuild();
    physics_->Remove(*this);
    physics_->DeliverContacts();
    physics_ = nullptr;
}

void Collider2D::Rebuild() {
    if (!physics_) return;  // built when enabled
    Unbuild();
    Build();
    physics_->DeliverContacts();
}

void Collider2D::AttachTo(Rigidbody2D& body) {
    if (physics_ && rigidbody_ != &body && GetComponentInParent<Rigidbody2D>() == &body) Rebuild();
}

void Collider2D::ReleaseBody(b2Body& body) {
    // Must run while the Box2D body still exists, because Unbuild destroys the fixtures through
    // it.
    if (body_ == &body) Unbuild();
}

void Collider2D::FollowTransform() {
    if (!body_) return;
    if (ownsBody_) {
        // The stamp of the whole chain also changes with the scale.
        std::uint64_t stamp = PlacementStamp(transform());
        if (stamp == placementStamp_) return;
        placementStamp_ = stamp;
    }
    // A change of position or rotation alone leaves the fixtures valid, so an own body is just
    // moved.
    if (CurrentShapeStamp() != shapeStamp_) {
        Rebuild();
    } else if (ownsBody_) {
        body_->SetTransform(ToB2(Vec2(transform().position())), glm::radians(transform().zAngle()));
    }
}

const Transform& Collider2D::frame() const {
    return rigidbody_ ? rigidbody_->transform() : transform();
}

Collider2D::ShapeStamp Collider2D::CurrentShapeStamp() const {
    const Transform& f = frame();
    return {PlacementStamp(transform(), &f), f.lossyScale()};
}

void Collider2D::Build() {
    rigidbody_ = GetComponentInParent<Rigidbody2D>();
    if (rigidbody_) {
        body_ = rigidbody_->box2dBody();
        if (!body_) return;  // the body has not woken yet; it attaches the collider then
    } else {
        b2BodyDef def;
        def.position = ToB2(Vec2(transform().position()));
        def.angle = glm::radians(transform().zAngle());
        body_ = physics_->box2d().CreateBody(&def);
        ownsBody_ = true;
        placementStamp_ = PlacementStamp(transform());
    }
    // Taken after rigidbody_ is settled, as frame() depends on it.
    shapeStamp_ = CurrentShapeStamp();
    ColliderShapes shapes(*this);
    CreateShapes(shapes);
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Unbuild() {
    if (body_) {
        for (b2Fixture* fixture : fixtures_)
            body_->DestroyFixture(fixture);  // ends the fixture's contacts
        if (ownsBody_) physics_->box2d().DestroyBody(body_);
    }
    fixtures_.clear();
    // Comes after the fixtures are gone, so the mass is worked out without them, and before the
    // pointers it needs are cleared.
    if (rigidbody_ && body_) rigidbody_->ApplyMass();
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownsBody_ = false;
}

int Collider2D::GetContacts(std::span<ContactPoint2D> out) const {
    if (!body_) return 0;
    auto mine = [this](b2Fixture* f) {
        return f->GetUserData().pointer == reinterpret_cast<uintptr_t>(this);
    };
    size_t count = 0;
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The body's contact list also covers fixtures of other colliders on the same body, hence
        // the check by user data.
        if (!contact->IsTouching() || !(mine(contact->GetFixtureA()) || mine(contact->GetFixtureB())))
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        for (int i = 0; i < contact->GetManifold()->pointCount && count < out.size(); ++i)
            out[count++] = {FromB2(manifold.points[i]), contact->IsEnabled()};
    }
    return static_cast<int>(count);
}

}  // namespace engine
