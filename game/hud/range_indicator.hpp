#pragma once
// A circle, or an arc from 0 degrees counter-clockwise, of radius Range drawn by the line
// renderer on the same object, in the object's own frame; the spacecraft takes its pick-up
// range from it. Neighbouring points lie about 0.84 units apart along the circle (3 degrees
// at a radius of 16); a full circle is closed into a loop.

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class RangeIndicator : public engine::Component {
public:
    struct Constants {
        // The step between points is (StepRange / Range) x StepAngle radians: 3 degrees at a
        // radius of StepRange world units.
        static constexpr float StepRange = 16;
        static constexpr float StepAngle = 0.05235988f;
        // The most radius a ring is authored with, world units: a larger one would take a
        // huge number of points.
        static constexpr float MaxRange = 1000;
    };

    float Range = 1;
    engine::Color Color = engine::Color::White();
    // Degrees, 0 to 360.
    float Arc = 360;

    void SetRange(float range, const engine::Color& color);

    // Builds the line from the authored values.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<RangeIndicator>& t);

private:
    void Rebuild();
};

}  // namespace game
