#pragma once
// An animator's state machine: parameters, states each playing a clip, and transitions that
// fire on parameter conditions and exit times, from one state or from any state.
//
// Content (content/anim/*.json):
//   {"parameters": {"Visible": "bool", "Change": "trigger", "Speed": {"type": "float", "default": 1},
//                   "Count": "int"},
//    "default": "Hidden",                      optional: the first state by default
//    "states": [
//      {"name": "Hidden", "clip": "anim/clips/hidden.json",   a clip file, or a clip inline
//       "speed": 1,                                           optional
//       "transitions": [{"to": "Shown", "when": ["Visible"], "duration": 0.15}]},
//      {"name": "Shown", "clip": {...},
//       "transitions": [{"to": "Hidden", "when": ["!Visible"]},
//                       {"to": "Ping", "exitTime": 1}]}],
//    "anyState": [{"to": "Ping", "when": ["Change", {"param": "Count", "greater": 2}],
//                  "toSelf": false}]}
//
// Conditions: "Name" (a bool is true, a trigger is set), "!Name" (a bool is false), or
// {"param": "Name", "greater" | "less" | "equals" | "notEquals": number} for floats and ints.
// A transition fires when all its conditions hold and, if it has an "exitTime", once the state
// has played that many times its clip's length (1 = once through). "duration" cross-fades from
// the current pose in seconds. Triggers a fired transition tests are consumed. Any-state
// transitions are tested first and do not re-enter the current state unless "toSelf".

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0;

    bool Holds(float value) const;
};

struct AnimatorTransition {
    int target = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // in clip lengths
    float duration = 0;             // cross-fade, seconds
    bool toSelf = false;            // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null: an empty clip when none is given
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    // Index, or -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    static std::shared_ptr<const AnimatorController> Load(Assets& assets, const std::string& path);
};

}  // namespace engine
