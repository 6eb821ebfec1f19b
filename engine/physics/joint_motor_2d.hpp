#pragma once
// A joint's motor: the speed it drives at and the most force (hinge: torque) it may use.
// Hinges turn in degrees per second, sliders move in world units per second.

#include "engine/reflect/field_codec.hpp"

namespace engine {

struct JointMotor2D {
    float Speed = 0;
    float MaxForce = 0;

    bool operator==(const JointMotor2D&) const = default;
    static void Reflect(RecordBuilder<JointMotor2D>& r) {
        r.Field("Speed", &JointMotor2D::Speed)
            .Field("MaxForce", &JointMotor2D::MaxForce, Limits::NonNegative());
    }
};

}  // namespace engine
