#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/content/assets.hpp"
#include "engine/content/load_context.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

namespace {

// How a property's key values are written.
enum class ValueForm { Number, Vector, NumberOrVector, Colour, Flag, Index };

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
    int component;  // the first component animated
    ValueForm form;
};

constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position, 0, ValueForm::Vector},
    {"position.x", AnimatedProperty::Position, 0, ValueForm::Number},
    {"position.y", AnimatedProperty::Position, 1, ValueForm::Number},
    {"position.z", AnimatedProperty::Position, 2, ValueForm::Number},
    {"scale", AnimatedProperty::Scale, 0, ValueForm::NumberOrVector},
    {"scale.x", AnimatedProperty::Scale, 0, ValueForm::Number},
    {"scale.y", AnimatedProperty::Scale, 1, ValueForm::Number},
    {"rotation", AnimatedProperty::Rotation, 0, ValueForm::Number},
    {"color", AnimatedProperty::Color, 0, ValueForm::Colour},
    {"alpha", AnimatedProperty::Color, 3, ValueForm::Number},
    {"active", AnimatedProperty::Active, 0, ValueForm::Flag},
    {"frame", AnimatedProperty::Frame, 0, ValueForm::Index},
};

const PropertyName& FindProperty(const nlohmann::json& j, LoadContext& ctx) {
    PathScope scope(ctx, std::string("property"));
    if (!j.is_string()) ctx.Fail("expected the name of an animated property");
    for (auto& p : kProperties)
        if (p.name == j.get<std::string>()) return p;
    ctx.Fail("\"" + j.get<std::string>() +
             "\" is not an animated property (position, position.x, position.y, position.z, scale, "
             "scale.x, scale.y, rotation, color, alpha, active, frame)");
}

// One key's value, as the components it sets.
std::vector<float> ReadValue(ValueForm form, const nlohmann::json& j, LoadContext& ctx) {
    switch (form) {
        case ValueForm::NumberOrVector:
            if (j.is_number()) return {j.get<float>(), j.get<float>(), j.get<float>()};
            [[fallthrough]];
        case ValueForm::Vector: {
            if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z]");
            std::vector<float> v;
            for (size_t i = 0; i < j.size(); ++i)
                v.push_back(ReadVectorComponent(j, i, ctx));
            return v;
        }
        case ValueForm::Colour: {
            Color c;
            FieldCodec<Color>::Read(c, j, ctx);
            return {c.r, c.g, c.b, c.a};
        }
        case ValueForm::Flag: {
            bool b = false;
            FieldCodec<bool>::Read(b, j, ctx);
            return {b ? 1.0f : 0.0f};
        }
        case ValueForm::Index: {
            int i = 0;
            FieldCodec<int>::Read(i, j, ctx);
            return {static_cast<float>(i)};
        }
        case ValueForm::Number:
            break;
    }
    float f = 0;
    FieldCodec<float>::Read(f, j, ctx);
    return {f};
}

// The channels of one track, each with its own curve.
std::vector<AnimationChannel> ReadTrack(const nlohmann::json& track, LoadContext& ctx) {
    if (!track.is_object()) ctx.Fail("a track is an object with \"property\" and \"keys\" or \"curve\"");
    const PropertyName& property = FindProperty(track.value("property", nlohmann::json()), ctx);
    AnimationChannel base;
    base.property = property.property;
    if (track.contains("path")) {
        PathScope scope(ctx, std::string("path"));
        FieldCodec<std::string>::Read(base.path, track["path"], ctx);
    }
    bool stepped = base.stepped();

    if (track.contains("curve")) {
        PathScope scope(ctx, std::string("curve"));
        if (property.form != ValueForm::Number) ctx.Fail("only a single-number property takes a curve");
        base.component = property.component;
        base.curve = Curve::FromJson(track["curve"], ctx);
        return {base};
    }

    bool linear = false;
    if (track.contains("interpolation")) {
        PathScope scope(ctx, std::string("interpolation"));
        std::string mode;
        FieldCodec<std::string>::Read(mode, track["interpolation"], ctx);
        if (mode != "linear" && mode != "smooth") ctx.Fail("interpolation is \"smooth\" or \"linear\"");
        linear = mode == "linear";
    }

    PathScope keysScope(ctx, std::string("keys"));
    const nlohmann::json& keys = track.value("keys", nlohmann::json());
    if (!keys.is_array() || keys.empty()) ctx.Fail("expected a list of keys [time, value]");
    std::vector<std::vector<Keyframe>> perComponent;
    bool tangents = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        PathScope keyScope(ctx, i);
        const nlohmann::json& key = keys[i];
        bool withTangents = key.is_array() && key.size() == 4 && property.form == ValueForm::Number;
        if (!key.is_array() || (key.size() != 2 && !withTangents))
            ctx.Fail(property.form == ValueForm::Number ? "a key is [time, value] or [time, value, in, out]"
                                                        : "a key is [time, value]");
        float time = ReadVectorComponent(key, 0, ctx);
        std::vector<float> value;
        {
            PathScope valueScope(ctx, size_t{1});
            value = ReadValue(property.form, key[1], ctx);
        }
        if (perComponent.empty()) perComponent.resize(value.size());
        if (value.size() != perComponent.size()) ctx.Fail("every key must give as many values as the first");
        if (!perComponent[0].empty() && time < perComponent[0].back().time)
            ctx.Fail("keys must be in time order");
        for (size_t c = 0; c < value.size(); ++c) {
            Keyframe k{time, value[c]};
            if (withTangents) {
                k.inTangent = ReadVectorComponent(key, 2, ctx);
                k.outTangent = ReadVectorComponent(key, 3, ctx);
            }
            perComponent[c].push_back(k);
        }
        tangents = tangents || withTangents;
    }

    std::vector<AnimationChannel> channels;
    for (size_t c = 0; c < perComponent.size(); ++c) {
        AnimationChannel channel = base;
        channel.component = property.component + static_cast<int>(c);
        auto& k = perComponent[c];
        channel.curve = stepped || tangents ? Curve(std::move(k))
                        : linear            ? Curve::Polyline(std::move(k))
                                            : Curve::Smooth(std::move(k));
        channels.push_back(std::move(channel));
    }
    return channels;
}

AnimationEvent ReadEvent(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an event is {\"time\": t, \"call\": \"Operation\", \"argument\": value}");
    AnimationEvent e;
    {
        PathScope scope(ctx, std::string("time"));
        FieldCodec<float>::Read(e.time, j.value("time", nlohmann::json()), ctx);
        if (e.time < 0) ctx.Fail("an event's time cannot be negative");
    }
    {
        PathScope scope(ctx, std::string("call"));
        FieldCodec<std::string>::Read(e.operation, j.value("call", nlohmann::json()), ctx);
    }
    if (auto it = j.find("argument"); it != j.end()) {
        PathScope scope(ctx, std::string("argument"));
        if (it->is_boolean())
            e.argument = it->get<bool>();
        else if (it->is_number_integer())
            e.argument = it->get<int>();
        else if (it->is_number())
            e.argument = it->get<float>();
        else if (it->is_string())
            e.argument = it->get<std::string>();
        else
            ctx.Fail("an event's argument is a bool, a number or a string");
    }
    return e;
}

}  // namespace

float AnimationChannel::Evaluate(float time) const {
    if (!stepped() || curve.empty()) return curve.Evaluate(time);
    const auto& keys = curve.keys();
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().value : (after - 1)->value;
}

float AnimationClip::LocalTime(float elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(elapsed, length);
    return std::fmod(elapsed, length);
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an animation clip is an object with \"tracks\" and \"events\"");
    AnimationClip clip;
    if (j.contains("loop")) {
        PathScope scope(ctx, std::string("loop"));
        FieldCodec<bool>::Read(clip.loop, j["loop"], ctx);
    }
    if (auto it = j.find("tracks"); it != j.end()) {
        PathScope scope(ctx, std::string("tracks"));
        if (!it->is_array()) ctx.Fail("expected a list of tracks");
        for (size_t i = 0; i < it->size(); ++i) {
            PathScope trackScope(ctx, i);
            for (auto& channel : ReadTrack((*it)[i], ctx))
                clip.channels.push_back(std::move(channel));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        PathScope scope(ctx, std::string("events"));
        if (!it->is_array()) ctx.Fail("expected a list of events");
        for (size_t i = 0; i < it->size(); ++i) {
            PathScope eventScope(ctx, i);
            clip.events.push_back(ReadEvent((*it)[i], ctx));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    for (auto& channel : clip.channels)
        if (!channel.curve.empty()) clip.length = std::max(clip.length, channel.curve.keys().back().time);
    if (!clip.events.empty()) clip.length = std::max(clip.length, clip.events.back().time);
    if (j.contains("length")) {
        PathScope scope(ctx, std::string("length"));
        FieldCodec<float>::Read(clip.length, j["length"], ctx);
        if (clip.length < 0) ctx.Fail("a clip's length cannot be negative");
        if (!clip.events.empty() && clip.events.back().time > clip.length)
            ctx.Fail("an event lies beyond the clip's length");
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(Assets& assets, const std::string& path) {
    LoadContext ctx(assets, path);
    auto clip = std::make_shared<AnimationClip>(FromJson(assets.ReadJson(path), ctx));
    clip->path = path;
    return clip;
}

}  // namespace engine
