#pragma once
// Curves: keyframes with tangents, evaluated with cubic Hermite segments and held constant
// outside the first and last key. Their content forms are read by reflect/curve_codec.hpp.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    static Curve Linear(float from = 0, float to = 1);
    static Curve EaseInOut();
    static Curve Constant(float value);
    // Keys with tangents computed as the average slope of the neighbouring segments.
    static Curve Smooth(std::vector<Keyframe> keys);
    // Keys joined by straight segments.
    static Curve Polyline(std::vector<Keyframe> keys);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
