#pragma once
// A slider: the own body moves along a line relative to the connected body (or the world),
// without turning. The line's direction is Angle degrees from the own body's x axis where the
// joint was made; the translation is 0 there, positive along that direction, and limits keep
// it within [lower, upper]. A motor drives it.

#include "engine/physics/joint_2d.hpp"
#include "engine/physics/joint_motor_2d.hpp"

namespace engine {

class SliderJoint2D : public Joint2D {
public:
    float jointTranslation() const;

    bool useLimits() const { return UseLimits; }
    void SetUseLimits(bool use);
    float lowerTranslation() const { return LowerTranslation; }
    float upperTranslation() const { return UpperTranslation; }
    void SetLimits(float lower, float upper);

    bool useMotor() const { return UseMotor; }
    void SetUseMotor(bool use);
    // Speed in world units per second; MaxForce is the most force.
    JointMotor2D motor() const { return Motor; }
    void SetMotor(const JointMotor2D& motor);

    static void Reflect(TypeBuilder<SliderJoint2D>& t) {
        Joint2D::Reflect(t);
        t.Field("Angle", &SliderJoint2D::Angle)
            .Field("UseLimits", &SliderJoint2D::UseLimits)
            .Field("LowerTranslation", &SliderJoint2D::LowerTranslation)
            .Field("UpperTranslation", &SliderJoint2D::UpperTranslation)
            .Field("UseMotor", &SliderJoint2D::UseMotor)
            .Field("Motor", &SliderJoint2D::Motor);
    }

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;

private:
    // Authored (see Reflect); each changes only through its setter above, where it has one.
    float Angle = 0;
    bool UseLimits = false;
    float LowerTranslation = 0;
    float UpperTranslation = 0;
    bool UseMotor = false;
    JointMotor2D Motor;
};

}  // namespace engine
