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

    bool useLimits() const { return UseLimits; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return LowerAngle; }
    float upperAngle() const { return UpperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return UseMotor; }
    void SetUseMotor(bool use);
    // Speed in degrees per second; MaxForce is the most torque.
    JointMotor2D motor() const { return Motor; }
    void SetMotor(const JointMotor2D& motor);

    static void Reflect(TypeBuilder<HingeJoint2D>& t) {
        Joint2D::Reflect(t);
        t.Field("UseLimits", &HingeJoint2D::UseLimits)
            .Field("LowerAngle", &HingeJoint2D::LowerAngle)
            .Field("UpperAngle", &HingeJoint2D::UpperAngle)
            .Field("UseMotor", &HingeJoint2D::UseMotor)
            .Field("Motor", &HingeJoint2D::Motor);
    }

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;

private:
    // Authored (see Reflect); changed only through the setters above.
    bool UseLimits = false;
    float LowerAngle = 0;
    float UpperAngle = 0;
    bool UseMotor = false;
    JointMotor2D Motor;
};

}  // namespace engine
