#pragma once
// A rope between the anchors: slack while they are closer than MaxLength, taut at it, so the
// towed body swings and trails behind whatever pulls it.

#include "engine/physics/joint_2d.hpp"

namespace engine {

class TowJoint2D : public Joint2D {
public:
    float maxLength() const { return MaxLength; }
    void SetMaxLength(float length);

    static void Reflect(TypeBuilder<TowJoint2D>& t) {
        Joint2D::Reflect(t);
        t.Field("MaxLength", &TowJoint2D::MaxLength, Limits::NonNegative());
    }

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;

private:
    // Authored (see Reflect); changed through SetMaxLength.
    float MaxLength = 1;
};

}  // namespace engine
