/*
 * Builds a Box2D prismatic joint from the authored settings and passes later changes on to it. The
 * setters store their values first and touch the joint only if there is one, so earlier changes
 * take effect in Create.
 */
#include "engine/physics/slider_joint_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(SliderJoint2D);

namespace {
// The unchecked cast holds because Create makes only prismatic joints.
b2PrismaticJoint* Prismatic(b2Joint* joint) {
    return static_cast<b2PrismaticJoint*>(joint);
}
}  // namespace

b2Joint* SliderJoint2D::Create(b2World& world, const Bodies& bodies) {
    b2PrismaticJointDef def;
    bodies.Fill(def);
    float angle = glm::radians(Angle);
    // The axis goes from the own body's frame through the world into the connected body's. With
    // Angle 0, own body at 90 degrees and connected at 30, it points along 90 in the world and 60
    // in the connected frame.
    b2Vec2 axis = bodies.own->GetWorldVector({std::cos(angle), std::sin(angle)});
    def.localAxisA = bodies.connected->GetLocalVector(axis);
    // Takes the present angle between the bodies as the one to hold, so making the joint turns
    // neither.
    def.referenceAngle = bodies.own->GetAngle() - bodies.connected->GetAngle();
    def.enableLimit = UseLimits;
    // Box2D needs lower <= upper; authored limits of 3 and -1 become [-1, 3].
    def.lowerTranslation = std::min(LowerTranslation, UpperTranslation);
    def.upperTranslation = std::max(LowerTranslation, UpperTranslation);
    def.enableMotor = UseMotor;
    def.motorSpeed = Motor.Speed;
    def.maxMotorForce = Motor.MaxForce;
    return world.CreateJoint(&def);
}

float SliderJoint2D::jointTranslation() const {
    return box2dJoint() ? Prismatic(box2dJoint())->GetJointTranslation() : 0.0f;
}

void SliderJoint2D::SetUseLimits(bool use) {
    UseLimits = use;
    if (box2dJoint()) Prismatic(box2dJoint())->EnableLimit(use);
}

void SliderJoint2D::SetLimits(float lower, float upper) {
    LowerTranslation = lower;
    UpperTranslation = upper;
    if (box2dJoint()) Prismatic(box2dJoint())->SetLimits(std::min(lower, upper), std::max(lower, upper));
}

void SliderJoint2D::SetUseMotor(bool use) {
    UseMotor = use;
    if (box2dJoint()) Prismatic(box2dJoint())->EnableMotor(use);
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor) {
    Motor = motor;
    if (!box2dJoint()) return;
    Prismatic(box2dJoint())->SetMotorSpeed(motor.Speed);
    Prismatic(box2dJoint())->SetMaxMotorForce(motor.MaxForce);
}

}  // namespace engine
