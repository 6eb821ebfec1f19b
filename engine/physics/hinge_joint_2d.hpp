#pragma once
// A hinge: the own body turns about the anchor relative to the connected body (or the world).
// Its angle is 0 where the joint was made, positive counter-clockwise, in degrees; limits keep
// it within [lower, upper] and a motor drives it.

#include "engine/physics/joint_2d.hpp"
#include "engine/physics/joint_motor_2d.hpp"

namespace engine {

class HingeJoint2D : public Joint2D {
public:
    float jointAngle() const;

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    // Speed in degrees per second; MaxForce is the most torque.
    JointMotor2D motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);

    static void Reflect(TypeBuilder<HingeJoint2D>& t) {
        Joint2D::Reflect(t);
        t.Field("UseLimits", &HingeJoint2D::useLimits_)
            .Field("LowerAngle", &HingeJoint2D::lowerAngle_)
            .Field("UpperAngle", &HingeJoint2D::upperAngle_)
            .Field("UseMotor", &HingeJoint2D::useMotor_)
            .Field("Motor", &HingeJoint2D::motor_);
    }

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;

private:
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
