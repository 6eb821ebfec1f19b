/*
 * Turns a radius, an arc and a colour into the points of a line renderer, rebuilding the whole
 * line on Awake and on each SetRange.
 */
#include "game/hud/range_indicator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/line_renderer.hpp"

namespace game {

ENGINE_COMPONENT(RangeIndicator);

void RangeIndicator::Reflect(engine::TypeBuilder<RangeIndicator>& t) {
    t.Field("Range", &RangeIndicator::Range, engine::Limits::AboveUpTo(0, Constants::MaxRange))
        .Field("Color", &RangeIndicator::Color)
        .Field("Arc", &RangeIndicator::Arc, engine::Limits::Between(0, 360));
}

void RangeIndicator::Awake() {
    Rebuild();
}

void RangeIndicator::SetRange(float range, const engine::Color& color) {
    // A negative range becomes 0. Rebuild then divides by 0, which gives an infinite step, so the
    // loop adds one point at the centre and ends.
    Range = std::clamp(range, 0.0f, Constants::MaxRange);
    Color = color;
    Rebuild();
}

void RangeIndicator::Rebuild() {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    std::vector<engine::Vec3> points;
    // The angle is accumulated in single precision: a quarter circle ends just below its
    // limit after 30 steps, so its point at 90 degrees is drawn.
    const float step = (Constants::StepRange / Range) * Constants::StepAngle;
    // The arc in radians: 90 degrees give about 1.571. An arc of 0 yields no points.
    const float limit = Arc / 360 * 2 * std::numbers::pi_v<float>;
    for (float a = 0; a < limit; a += step)
        points.emplace_back(std::cos(a) * Range, std::sin(a) * Range, 0);
    line->UseWorldSpace = false;
    line->SetPositions(std::move(points));
    line->StartColor = Color;
    line->EndColor = Color;
    // Only exactly 360 closes the line; a smaller arc stays open at its ends.
    line->Loop = Arc == 360;
}

}  // namespace game
