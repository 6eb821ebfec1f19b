#pragma once
// Marks an object a course wants to show off, such as the objects its camera intro tours
// (CourseProperties.IntroObjects). It does nothing itself.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class ObjectOfInterest : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ObjectOfInterest>&) {}
};

}  // namespace game
