#include "engine/physics/hinge_joint_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(HingeJoint2D);

namespace {
b2RevoluteJoint* Revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}
}  // namespace

b2Joint* HingeJoint2D::Create(b2World& world, const Bodies& bodies) {
    b2RevoluteJointDef def;
    bodies.Fill(def);
    def.referenceAngle = bodies.own->GetAngle() - bodies.connected->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = glm::radians(std::min(lowerAngle_, upperAngle_));
    def.upperAngle = glm::radians(std::max(lowerAngle_, upperAngle_));
    def.enableMotor = useMotor_;
    def.motorSpeed = glm::radians(motor_.Speed);
    def.maxMotorTorque = motor_.MaxForce;
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    return box2dJoint() ? glm::degrees(Revolute(box2dJoint())->GetJointAngle()) : 0.0f;
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (box2dJoint()) Revolute(box2dJoint())->EnableLimit(use);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (!box2dJoint()) return;
    Revolute(box2dJoint())
        ->SetLimits(glm::radians(std::min(lowerDegrees, upperDegrees)),
                    glm::radians(std::max(lowerDegrees, upperDegrees)));
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (box2dJoint()) Revolute(box2dJoint())->EnableMotor(use);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    if (!box2dJoint()) return;
    Revolute(box2dJoint())->SetMotorSpeed(glm::radians(motor.Speed));
    Revolute(box2dJoint())->SetMaxMotorTorque(motor.MaxForce);
}

}  // namespace engine
