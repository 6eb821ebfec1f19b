/*
 * Turns the JSON form of a curve into a Curve. An array goes straight to the key reader; a string
 * is tried as a preset, then as an asset path, and the file's contents end in the same key reader.
 */
#include "engine/reflect/curve_codec.hpp"

#include "engine/assets/assets.hpp"

namespace engine {

namespace {
Curve FromKeyArray(const nlohmann::json& j, LoadContext& ctx) {
    CheckListSize(j, kMaxListItems, ctx);
    std::vector<Keyframe> keys;
    bool explicitTangents = false;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, i);
        const auto& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.Fail("a key is [time, value] or [time, value, in, out]");
        Keyframe key{ReadVectorComponent(k, 0, ctx), ReadVectorComponent(k, 1, ctx)};
        if (k.size() == 4) {
            explicitTangents = true;
            key.inTangent = ReadVectorComponent(k, 2, ctx);
            key.outTangent = ReadVectorComponent(k, 3, ctx);
        }
        // Equal times pass: 0, 1, 1 is accepted, while 0, 1, 0.5 fails at index 2.
        if (!keys.empty() && key.time < keys.back().time) ctx.Fail("keys must be in time order");
        keys.push_back(key);
    }
    // One four-number key makes the whole curve explicit; two-number keys beside it keep
    // Keyframe's default tangents.
    return explicitTangents ? Curve(std::move(keys)) : Curve::Smooth(std::move(keys));
}
}  // namespace

Curve ReadCurve(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_array()) return FromKeyArray(j, ctx);
    if (!j.is_string()) ctx.Fail("expected a curve: a list of keys, a preset name or a curve file");
    std::string s = j.get<std::string>();
    if (s == "linear") return Curve::Linear();
    if (s == "easeInOut") return Curve::EaseInOut();
    if (s == "one") return Curve::Constant(1);
    RequireAsset(s, ctx);
    nlohmann::json file = ctx.assets().ReadJson(s);
    // A fresh context makes errors name the curve file, with pointers starting at its root.
    LoadContext fileCtx(ctx.assets(), s);
    if (!file.is_array()) fileCtx.Fail("a curve file holds a list of keys");
    return FromKeyArray(file, fileCtx);
}

}  // namespace engine
