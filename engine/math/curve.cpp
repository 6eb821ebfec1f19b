/*
 * Builds keyframe curves and evaluates them. The factories differ in the tangents they give the
 * keys; Evaluate then finds the two keys around t and blends their values and tangents with a
 * cubic Hermite segment. Keys must come in ascending time order, since nothing here sorts them.
 */
#include "engine/math/curve.hpp"

#include <algorithm>

namespace engine {

Curve Curve::Linear(float from, float to) {
    return Curve({{0, from, to - from, to - from}, {1, to, to - from, to - from}});
}
Curve Curve::EaseInOut() {
    return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}
Curve Curve::Constant(float value) {
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

Curve Curve::Smooth(std::vector<Keyframe> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        float slope = 0;
        if (keys.size() > 1) {
            size_t a = i == 0 ? 0 : i - 1;
            size_t b = i + 1 < keys.size() ? i + 1 : i;
            float dt = keys[b].time - keys[a].time;
            // Slope between the two neighbours: for keys (0, 0), (1, 2), (4, 2) the middle one
            // gets 2 / 4 = 0.5.
            slope = dt != 0 ? (keys[b].value - keys[a].value) / dt : 0;
            if (i == 0 || i + 1 == keys.size()) slope = 0;  // flat ends, as authored curves expect
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return Curve(std::move(keys));
}

Curve Curve::Polyline(std::vector<Keyframe> keys) {
    // A Hermite segment whose tangents both equal its chord's slope is the straight chord.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        float dt = keys[i + 1].time - keys[i].time;
        float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = keys[i + 1].inTangent = slope;
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key later than t; the returns above leave one key on either side of it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, so dt scales them to the segment. With EaseInOut at t = 0.25
    // only h01 counts: -2 * 0.015625 + 3 * 0.0625 = 0.15625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
