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

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerTranslation() const { return lowerTranslation_; }
    float upperTranslation() const { return upperTranslation_; }
    void SetLimits(float lower, float upper);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    // Speed in world units per second; MaxForce is the most force.
    JointMotor2D motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);

    static void Reflect(TypeBuilder<SliderJoint2D>& t) {
        Joint2D::Reflect(t);
        t.Field("Angle", &SliderJoint2D::angle_)
            .Field("UseLimits", &SliderJoint2D::useLimits_)
            .Field("LowerTranslation", &SliderJoint2D::lowerTranslation_)
            .Field("UpperTranslation", &SliderJoint2D::upperTranslation_)
            .Field("UseMotor", &SliderJoint2D::useMotor_)
            .Field("Motor", &SliderJoint2D::motor_);
    }

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;

private:
    float angle_ = 0;
    bool useLimits_ = false;
    float lowerTranslation_ = 0;
    float upperTranslation_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
