#pragma once
// The content forms of a curve:
//   [[t, v], ...]                   smooth tangents
//   [[t, v, inTangent, outTangent]] explicit tangents
//   "linear" | "easeInOut" | "one"  presets on [0, 1]
//   "curves/name.json"              a curve file holding one of the forms above

#include <nlohmann/json.hpp>

#include "engine/math/curve.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

// Reads any of the content forms; fails through ctx.
Curve ReadCurve(const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldCodec<Curve> {
    static void Read(Curve& out, const nlohmann::json& j, LoadContext& ctx) { out = ReadCurve(j, ctx); }
};

}  // namespace engine
