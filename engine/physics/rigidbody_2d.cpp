/*
 * Keeps one Box2D body and one Transform in step. Awake creates the body disabled; enabling,
 * disabling and SetSimulated all go through UpdateSimulated, which puts it into the simulation
 * only when the flag and the component's active state both allow it. While body_ is null, before
 * Awake and after OnDestroy, getters fall back to the transform, zero or false, and setters backed
 * by a field only store it. The placement stamp tells a transform moved by the game from one
 * written by the step.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/placement_stamp.hpp"

namespace engine {

ENGINE_COMPONENT(Rigidbody2D);

namespace {
b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::Awake() {
    physics_ = &world().system<PhysicsWorld>();
    b2BodyDef def;
    def.type = ToBox2D(BodyType);
    def.position = ToB2(Vec2(transform().position()));
    def.angle = glm::radians(transform().zAngle());
    def.linearDamping = LinearDamping;
    def.angularDamping = AngularDamping;
    def.bullet = Continuous;
    def.enabled = false;  // until OnEnable
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box2d().CreateBody(&def);
    // The body was just created at this placement, so the first FollowTransform leaves it alone
    // unless the transform moves in between.
    placementStamp_ = PlacementStamp(transform());
    physics_->Add(*this);
    ApplyMass();
    // Colliders that were there before the body (it was added at run time) move onto it.
    for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>())
        collider->AttachTo(*this);
}

void Rigidbody2D::OnEnable() {
    UpdateSimulated();
}

void Rigidbody2D::OnDisable() {
    UpdateSimulated();
}

void Rigidbody2D::OnDestroy() {
    // Colliders and joints must let go first: DestroyBody also frees the fixtures and joints still
    // attached, which would leave them with dangling pointers.
    physics_->Release(*body_);
    physics_->box2d().DestroyBody(body_);
    body_ = nullptr;
    physics_->Remove(*this);
    physics_->DeliverContacts();
}

void Rigidbody2D::UpdateSimulated() {
    // Before Awake the flag is only stored; OnEnable applies it.
    if (!body_) return;
    body_->SetEnabled(Simulated && isActiveAndEnabled());
    physics_->DeliverContacts();  // taking a body out ends its contacts at once
}

void Rigidbody2D::SetSimulated(bool simulated) {
    Simulated = simulated;
    UpdateSimulated();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    BodyType = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));  // ends the body's contacts; they begin anew next step
    // Box2D recomputes the mass from the shapes when the type changes, so the authored mass has to
    // be set again.
    ApplyMass();
    physics_->DeliverContacts();
}

// Passing false makes even a static body dynamic.
void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float mass) {
    Mass = mass;
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts from what the shapes alone give. With a shape mass of 4, a shape inertia of 2 and
    // Mass 6, the scale is 1.5 and the inertia becomes 3.
    body_->ResetMassData();
    b2MassData shapes;
    body_->GetMassData(&shapes);
    float scale = Mass / shapes.mass;  // Box2D gives a body without solid shapes mass 1
    b2MassData authored{Mass, shapes.center, shapes.I * scale};
    body_->SetMassData(&authored);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return body_ ? glm::degrees(body_->GetAngle()) : transform().zAngle();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2(0);
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

// With an inertia of 2, a torque of 180 goes in as about 3.14 and adds 90 degrees per second each
// second.
void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(glm::radians(torque), true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::FollowTransform() {
    // The stamp covers the parents too, so moving a parent also moves the body.
    std::uint64_t stamp = PlacementStamp(transform());
    if (stamp == placementStamp_) return;
    placementStamp_ = stamp;
    body_->SetTransform(ToB2(Vec2(transform().position())), glm::radians(transform().zAngle()));
}

void Rigidbody2D::WritePlacement() {
    if (!body_->IsEnabled() || !body_->IsAwake() || body_->GetType() == b2_staticBody) return;
    const b2Vec2& p = body_->GetPosition();
    // Box2D has no z, so the transform keeps its own.
    transform().SetPosition({p.x, p.y, transform().position().z});
    transform().SetRotation(ZRotation(glm::degrees(body_->GetAngle())));
}

// Has to follow the writes of all bodies: writing a parent's transform changes its children's
// stamps, and a body below it would otherwise look moved at the next step.
void Rigidbody2D::NotePlacement() {
    placementStamp_ = PlacementStamp(transform());
}

}  // namespace engine
