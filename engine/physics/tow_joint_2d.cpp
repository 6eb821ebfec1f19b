#include "engine/physics/tow_joint_2d.hpp"

#include <box2d/box2d.h>

namespace engine {

ENGINE_COMPONENT(TowJoint2D);

b2Joint* TowJoint2D::Create(b2World& world, const Bodies& bodies) {
    // A distance joint without a spring, free between its minimum (0) and maximum length.
    b2DistanceJointDef def;
    bodies.Fill(def);
    def.length = MaxLength;
    def.minLength = 0;
    def.maxLength = MaxLength;
    return world.CreateJoint(&def);
}

void TowJoint2D::SetMaxLength(float length) {
    MaxLength = length;
    if (auto* rope = static_cast<b2DistanceJoint*>(box2dJoint())) {
        rope->SetLength(length);
        rope->SetMaxLength(length);
    }
}

}  // namespace engine
