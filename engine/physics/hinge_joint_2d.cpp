/*
 * Builds a Box2D revolute joint from the stored settings and keeps the two in step. Setters store
 * the value first, then pass it to the live joint if there is one; otherwise Create picks it up
 * later. Degrees become radians on the way into Box2D and are turned back on the way out.
 */
#include "engine/physics/hinge_joint_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(HingeJoint2D);

namespace {
// The unchecked cast holds because Create below makes nothing but revolute joints.
b2RevoluteJoint* Revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}
}  // namespace

b2Joint* HingeJoint2D::Create(b2World& world, const Bodies& bodies) {
    b2RevoluteJointDef def;
    bodies.Fill(def);
    // Box2D subtracts this from own minus connected angle: bodies at 30 and 10 degrees give 20, so
    // the hinge starts at 0.
    def.referenceAngle = bodies.own->GetAngle() - bodies.connected->GetAngle();
    def.enableLimit = UseLimits;
    // Box2D expects lower <= upper, so 45 and -45 are swapped here, while the fields keep the
    // order given.
    def.lowerAngle = glm::radians(std::min(LowerAngle, UpperAngle));
    def.upperAngle = glm::radians(std::max(LowerAngle, UpperAngle));
    def.enableMotor = UseMotor;
    def.motorSpeed = glm::radians(Motor.Speed);
    def.maxMotorTorque = Motor.MaxForce;
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    return box2dJoint() ? glm::degrees(Revolute(box2dJoint())->GetJointAngle()) : 0.0f;
}

void HingeJoint2D::SetUseLimits(bool use) {
    UseLimits = use;
    if (box2dJoint()) Revolute(box2dJoint())->EnableLimit(use);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    LowerAngle = lowerDegrees;
    UpperAngle = upperDegrees;
    if (!box2dJoint()) return;
    Revolute(box2dJoint())
        ->SetLimits(glm::radians(std::min(lowerDegrees, upperDegrees)),
                    glm::radians(std::max(lowerDegrees, upperDegrees)));
}

void HingeJoint2D::SetUseMotor(bool use) {
    UseMotor = use;
    if (box2dJoint()) Revolute(box2dJoint())->EnableMotor(use);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    Motor = motor;
    if (!box2dJoint()) return;
    Revolute(box2dJoint())->SetMotorSpeed(glm::radians(motor.Speed));
    Revolute(box2dJoint())->SetMaxMotorTorque(motor.MaxForce);
}

}  // namespace engine
