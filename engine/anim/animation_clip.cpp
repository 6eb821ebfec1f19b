/*
 * Reads animation clips from JSON and samples them over time. A clip is a flat list of channels,
 * each a curve that drives a single number, plus events in time order. A track in the file may set
 * several numbers at once, so FromJson has ReadTrack split it into one channel per component,
 * while ReadKeys and ReadValue check and regroup its keys. The clip's length is worked out last,
 * since it depends on the channels and the sorted events. PathScope objects record where in the
 * file the reader stands, for the error messages, and the code counts on the Fail calls not
 * returning.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/read_member.hpp"
#include "engine/assets/assets.hpp"

namespace engine {

namespace {

// How a property's key values are written.
enum class ValueForm { Number, Vector, NumberOrVector, Colour, Flag, Index };

// Ties a name in the file to the property it drives. A value of several numbers fills the
// components that follow the first one.
struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
    int component;  // the first component animated
    ValueForm form;
};

// Some names overlap: "alpha" drives component 3 of the colour, the same one that the fourth
// number of "color" drives.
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

// The result refers to the constant table, so it stays valid after the call. A track without
// "property" arrives here as null and is refused by the string check. The names gathered on the
// way are for the error message.
const PropertyName& FindProperty(const nlohmann::json& j, LoadContext& ctx) {
    PathScope scope(ctx, std::string("property"));
    if (!j.is_string()) ctx.Fail("expected the name of an animated property");
    std::vector<std::string_view> names;
    for (auto& p : kProperties) {
        if (p.name == j.get<std::string>()) return p;
        names.push_back(p.name);
    }
    ctx.FailUnknownName(j.get<std::string>(), "\"" + j.get<std::string>() + "\" is not an animated property",
                        names);
}

// One key's value, as the components it sets.
std::vector<float> ReadValue(ValueForm form, const nlohmann::json& j, LoadContext& ctx) {
    // The number of values returned decides how many channels the track gets.
    switch (form) {
        case ValueForm::NumberOrVector:
            if (j.is_number()) {
                float f = 0;
                FieldCodec<float>::Read(f, j, ctx);
                // A single number scales all axes alike: 2 becomes 2, 2, 2.
                return {f, f, f};
            }
            [[fallthrough]];
        case ValueForm::Vector: {
            // With [x, y] only two components are animated, and z gets no channel.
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
            // Flags and indices are stored as floats as well, so that every property can share the
            // same keyframes.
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

// The keys regrouped by component: perComponent[c] holds the keyframes of component c. All the
// lists have the same length and the same times.
struct TrackKeys {
    std::vector<std::vector<Keyframe>> perComponent;
    bool tangents = false;  // some key gives its own
};

// Turns a list of keys into a list per component: [0, [1, 2]] and [1, [3, 4]] become the keys (0,
// 1), (1, 3) for x and (0, 2), (1, 4) for y.
TrackKeys ReadKeys(const PropertyName& property, const nlohmann::json& keys, LoadContext& ctx) {
    PathScope scope(ctx, std::string("keys"));
    if (!keys.is_array() || keys.empty()) ctx.Fail("expected a list of keys [time, value]");
    CheckListSize(keys, kMaxListItems, ctx);
    TrackKeys out;
    for (size_t i = 0; i < keys.size(); ++i) {
        PathScope keyScope(ctx, i);
        const nlohmann::json& key = keys[i];
        // Tangents belong to a single number, so a key of four items is accepted only for the
        // Number form.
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
        auto& components = out.perComponent;
        // The first key fixes the number of components. A "scale" track that starts with 2, three
        // values, can't go on with [1, 1], which has two.
        if (components.empty()) components.resize(value.size());
        if (value.size() != components.size()) ctx.Fail("every key must give as many values as the first");
        // Component 0 can stand for the rest, as every key adds to all of them. Equal times pass,
        // which allows a jump at one instant.
        if (!components[0].empty() && time < components[0].back().time)
            ctx.Fail("keys must be in time order");
        for (size_t c = 0; c < value.size(); ++c) {
            Keyframe k{time, value[c]};
            if (withTangents) {
                k.inTangent = ReadVectorComponent(key, 2, ctx);
                k.outTangent = ReadVectorComponent(key, 3, ctx);
            }
            components[c].push_back(k);
        }
        // One key with tangents is enough to mark the whole track; ReadTrack then applies neither
        // smoothing nor straight lines to it.
        out.tangents = out.tangents || withTangents;
    }
    return out;
}

// A track that doesn't name its interpolation is smooth.
bool ReadLinear(const nlohmann::json& track, LoadContext& ctx) {
    std::string mode = "smooth";
    ReadMember(track, "interpolation", mode, ctx);
    if (mode != "linear" && mode != "smooth")
        FailAtMember(ctx, "interpolation", "interpolation is \"smooth\" or \"linear\"");
    return mode == "linear";
}

// The channels of one track, each with its own curve.
std::vector<AnimationChannel> ReadTrack(const nlohmann::json& track, LoadContext& ctx) {
    if (!track.is_object()) ctx.Fail("a track is an object with \"property\" and \"keys\" or \"curve\"");
    static constexpr std::string_view kTrackMembers[] = {"property", "path", "curve", "interpolation",
                                                         "keys"};
    ctx.RejectUnknownMembers(track, kTrackMembers, "a track");
    const PropertyName& property = FindProperty(track.value("property", nlohmann::json()), ctx);
    // What the track's channels have in common; each channel starts as a copy of it.
    AnimationChannel base;
    base.property = property.property;
    base.component = property.component;
    ReadMember(track, "path", base.path, ctx);

    // A curve is taken as it is and makes exactly one channel. The function returns here, so
    // "keys" and "interpolation" are not read for such a track.
    if (track.contains("curve")) {
        if (property.form != ValueForm::Number)
            FailAtMember(ctx, "curve", "only a single-number property takes a curve");
        ReadMember(track, "curve", base.curve, ctx);
        return {base};
    }

    bool linear = ReadLinear(track, ctx);
    TrackKeys keys = ReadKeys(property, track.value("keys", nlohmann::json()), ctx);
    std::vector<AnimationChannel> channels;
    for (size_t c = 0; c < keys.perComponent.size(); ++c) {
        AnimationChannel channel = base;
        // Counts up from the property's first component: "position" with three values gives
        // components 0, 1 and 2, while "position.y" gives only 1.
        channel.component += static_cast<int>(c);
        auto& k = keys.perComponent[c];
        // The order of the cases matters. Stepped properties and keys with their own tangents keep
        // the keys as read, whatever the interpolation says; only the others become a polyline or
        // a smooth curve. The keys are moved out, so k must not be used afterwards.
        channel.curve = base.stepped() || keys.tangents ? Curve(std::move(k))
                        : linear                        ? Curve::Polyline(std::move(k))
                                                        : Curve::Smooth(std::move(k));
        channels.push_back(std::move(channel));
    }
    return channels;
}

AnimationEvent ReadEvent(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an event is {\"time\": t, \"call\": \"Operation\", \"argument\": value}");
    static constexpr std::string_view kEventMembers[] = {"time", "call", "argument"};
    ctx.RejectUnknownMembers(j, kEventMembers, "an event");
    AnimationEvent e;
    ReadRequiredMember(j, "time", e.time, ctx);
    // Zero is allowed: an event may fall on the clip's very start.
    if (e.time < 0) FailAtMember(ctx, "time", "an event's time cannot be negative");
    ReadRequiredMember(j, "call", e.operation, ctx);
    ReadMember(j, "argument", e.argument, ctx);
    return e;
}

}  // namespace

// A stepped channel holds each key's value until the next key instead of blending. With keys at 0
// and 1, time 0.5 gives the first value and time 1 already the second; of several keys at one time
// the last counts.
float AnimationChannel::Evaluate(float time) const {
    if (!stepped() || curve.empty()) return curve.Evaluate(time);
    const auto& keys = curve.keys();
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // Before the first key there is no earlier one to step back to, so the first value holds there
    // too.
    return after == keys.begin() ? keys.front().value : (after - 1)->value;
}

// Maps time since the start to time within the clip. With a length of 2, an elapsed 5 gives 1 when
// looping and 2 when not; a looping clip at exactly 2 is back at 0. The check for an empty length
// also keeps fmod from dividing by zero.
float AnimationClip::LocalTime(float elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(elapsed, length);
    return std::fmod(elapsed, length);
}

// Every member is optional, so an empty object gives a clip with no channels or events.
AnimationClip AnimationClip::FromJson(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an animation clip is an object with \"tracks\" and \"events\"");
    static constexpr std::string_view kClipMembers[] = {"loop", "tracks", "events", "length"};
    ctx.RejectUnknownMembers(j, kClipMembers, "an animation clip");
    AnimationClip clip;
    ReadMember(j, "loop", clip.loop, ctx);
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
        // The sort is stable, so events at the same time keep their order in the file. The length
        // checks below rely on the last event being the latest.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    // The length runs to the latest key or event: keys that end at 1.5 and an event at 2 give 2.
    // Keys are in time order, so the last of each curve is enough.
    for (auto& channel : clip.channels)
        if (!channel.curve.empty()) clip.length = std::max(clip.length, channel.curve.keys().back().time);
    if (!clip.events.empty()) clip.length = std::max(clip.length, clip.events.back().time);
    // A length given in the file replaces the computed one. It may cut off keys, but not events;
    // an event exactly at the end is accepted.
    if (ReadMember(j, "length", clip.length, ctx)) {
        PathScope scope(ctx, std::string("length"));
        if (clip.length < 0) ctx.Fail("a clip's length cannot be negative");
        if (!clip.events.empty() && clip.events.back().time > clip.length)
            ctx.Fail("an event lies beyond the clip's length");
    }
    return clip;
}

// Each call reads and parses the file again. The path is filled in while the clip can still be
// changed; callers get it as const.
std::shared_ptr<const AnimationClip> AnimationClip::Load(Assets& assets, const std::string& path) {
    LoadContext ctx(assets, path);
    auto clip = std::make_shared<AnimationClip>(FromJson(assets.ReadJson(path), ctx));
    clip->path = path;
    return clip;
}

}  // namespace engine
