#pragma once
// Authored curves: keyframes with tangents, evaluated with cubic Hermite segments and held
// constant outside the first and last key. Content forms:
//   [[t, v], ...]                   smooth tangents
//   [[t, v, inTangent, outTangent]] explicit tangents
//   "linear" | "easeInOut" | "one"  presets on [0, 1]
//   "curves/name.json"              a curve file holding one of the forms above

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/field_codec.hpp"

namespace engine {

class Assets;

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

    // Reads any of the content forms; fails through ctx.
    static Curve FromJson(const nlohmann::json& j, LoadContext& ctx);

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<Curve> {
    static void Read(Curve& out, const nlohmann::json& j, LoadContext& ctx) { out = Curve::FromJson(j, ctx); }
};

}  // namespace engine
