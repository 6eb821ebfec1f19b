#pragma once
// A keyframed animation of an object and its children: channels of local position, scale,
// rotation, colour, active flag and frame index, each found by a child path, and events that
// call operations by name at given times.
//
// Content (a clip file in content/anim/, or inline in a controller's state):
//   {"length": 1.0,                       optional: the last key or event by default
//    "loop": true,                        optional: false by default
//    "tracks": [
//      {"path": "Graphic", "property": "scale", "keys": [[0, 1], [0.2, 1.3], [0.4, 1]]},
//      {"property": "position", "keys": [[0, [0, 0]], [1, [0, 2]]], "interpolation": "linear"},
//      {"property": "color", "keys": [[0, "#ffffff"], [1, [1, 1, 1, 0]]]},
//      {"property": "alpha", "curve": "easeInOut"},
//      {"property": "active", "path": "Glow", "keys": [[0, true], [0.5, false]]},
//      {"property": "frame", "keys": [[0, 0], [0.1, 1], [0.2, 2]]}],
//    "events": [{"time": 0.5, "call": "PlayUnlockSound", "argument": 2}]}
//
// Properties: position, position.x/y/z, scale (a number scales x, y and z alike), scale.x/y,
// rotation (z degrees), color and alpha (through Colorable), active, frame (through
// FrameIndexed). Keys interpolate smoothly unless "interpolation" is "linear"; a scalar key may
// carry tangents, [t, v, in, out], and a scalar property may give a "curve" in any curve form
// instead of keys. Active flags and frame indices hold each key's value until the next key.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/curve_codec.hpp"
#include "engine/reflect/operation_argument.hpp"

namespace engine {

class Assets;
class LoadContext;

enum class AnimatedProperty { Position, Scale, Rotation, Color, Active, Frame };

struct AnimationChannel {
    std::string path;  // child path from the animated object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    int component = 0;  // x, y, z of a vector or r, g, b, a of a colour
    Curve curve;

    // Active flags and frame indices jump from key to key.
    bool stepped() const {
        return property == AnimatedProperty::Active || property == AnimatedProperty::Frame;
    }
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    OperationArgument argument;
};

struct AnimationClip {
    std::string path;  // empty for an inline clip
    float length = 0;
    bool loop = false;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;  // in time order

    // The clip's time at a time since it began: wrapped when looping, else held at the end.
    float LocalTime(float elapsed) const;

    static AnimationClip FromJson(const nlohmann::json& j, LoadContext& ctx);
    static std::shared_ptr<const AnimationClip> Load(Assets& assets, const std::string& path);
};

}  // namespace engine
