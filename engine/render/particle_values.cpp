/*
 * Evaluates colour gradients and reads the authored forms of random numbers, random colours and
 * gradients from JSON. A constant is stored as a range whose two ends are equal, which Sample
 * returns without drawing a random number. Gradient keys are checked for time order while reading,
 * because Evaluate searches them by bisection.
 */
#include "engine/render/particle_values.hpp"

#include <algorithm>

namespace engine {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // Finds the first key later than t. The checks above leave t strictly between the first and
    // last times, so both neighbours exist. For keys at 0.2 and 0.6, t = 0.3 blends a quarter of
    // the way to the second.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    return b.time > a.time ? Lerp(a.color, b.color, (t - a.time) / (b.time - a.time)) : b.color;
}

void FieldCodec<RandomFloat>::Read(RandomFloat& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
        FieldCodec<float>::Read(out.min, j, ctx);
        out.max = out.min;
        return;
    }
    // The order of the two numbers is not checked here.
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected a number, or [min, max] for a random one between");
    out = {ReadVectorComponent(j, 0, ctx), ReadVectorComponent(j, 1, ctx)};
}

void FieldCodec<RandomColor>::Read(RandomColor& out, const nlohmann::json& j, LoadContext& ctx) {
    // Two colours (each a string or an array) mean a random one between them.
    if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
        {
            PathScope scope(ctx, size_t{0});
            FieldCodec<Color>::Read(out.min, j[0], ctx);
        }
        PathScope scope(ctx, size_t{1});
        FieldCodec<Color>::Read(out.max, j[1], ctx);
        return;
    }
    // An array starting with a number is one colour given by components, so it lands here too.
    FieldCodec<Color>::Read(out.min, j, ctx);
    out.max = out.min;
}

void FieldCodec<ColorGradient>::Read(ColorGradient& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of [time, colour] keys");
    CheckListSize(j, kMaxListItems, ctx);
    out.keys.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, i);
        if (!j[i].is_array() || j[i].size() != 2) ctx.Fail("a key is [time, colour]");
        ColorGradient::Key key{ReadVectorComponent(j[i], 0, ctx), {}};
        {
            PathScope inner(ctx, size_t{1});
            FieldCodec<Color>::Read(key.color, j[i][1], ctx);
        }
        // Equal times are allowed and make a sharp step: at that exact time, between the outer
        // keys, the later key's colour applies.
        if (!out.keys.empty() && key.time < out.keys.back().time) ctx.Fail("keys must be in time order");
        out.keys.push_back(key);
    }
}

}  // namespace engine
