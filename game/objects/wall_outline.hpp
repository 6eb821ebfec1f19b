#pragma once
// Draws a course wall: its line takes the points of the wall's edge collider and the course's
// wall colour, so a wall is authored once, as its collider.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class WallOutline : public engine::Component {
public:
    void Awake() override;
    static void Reflect(engine::TypeBuilder<WallOutline>&) {}
};

}  // namespace game
