/*
 * Turns a controller's JSON into parameters, states and transitions, with names in transitions and
 * conditions resolved to indices. Load sets the order: parameters come before states because
 * conditions name them, and states before the default and the any-state transitions, which name
 * states. Bad content goes to ctx.Fail, and the code after such a call counts on it not returning.
 * The look-ups and the condition test at the end also serve the Animator while it plays.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/anim/read_member.hpp"
#include "engine/assets/assets.hpp"

namespace engine {

namespace {

using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameterType;

// Member hands out references to this, so it has to outlive the calls. A missing member and an
// explicit null look alike to its callers.
const nlohmann::json kNull;

const nlohmann::json& Member(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? kNull : *it;
}

AnimatorParameter ReadParameter(const std::string& name, const nlohmann::json& j, LoadContext& ctx) {
    PathScope scope(ctx, name);
    // Takes "int" alone or {"type": "int", "default": 3}; the second form stores 3.0f, as
    // parameters of all types are kept as floats.
    const nlohmann::json& type = j.is_object() ? Member(j, "type") : j;
    static const std::pair<const char*, Type> kTypes[] = {
        {"bool", Type::Bool}, {"trigger", Type::Trigger}, {"float", Type::Float}, {"int", Type::Int}};
    AnimatorParameter p{name};
    bool known = false;
    for (auto& [typeName, value] : kTypes)
        if (type.is_string() && type.get<std::string>() == typeName) {
            p.type = value;
            known = true;
        }
    if (!known) ctx.Fail("a parameter's type is \"bool\", \"trigger\", \"float\" or \"int\"");
    if (!j.is_object()) return p;
    static constexpr std::string_view kParameterMembers[] = {"type", "default"};
    ctx.RejectUnknownMembers(j, kParameterMembers, "a parameter");
    // A trigger may default to true: it then starts out set, and the first transition taken that
    // tests it uses it up.
    if (p.type == Type::Bool || p.type == Type::Trigger) {
        bool b = false;
        ReadMember(j, "default", b, ctx);
        p.defaultValue = b ? 1.0f : 0.0f;
    } else if (p.type == Type::Int) {
        int i = 0;
        ReadMember(j, "default", i, ctx);
        p.defaultValue = static_cast<float>(i);
    } else {
        ReadMember(j, "default", p.defaultValue, ctx);
    }
    return p;
}

// "!Open" becomes IfNot on Open, and {"param": "Health", "less": 1} becomes Less with threshold 1.
// Whether the test suits the parameter's type is checked at the end, once the parameter is found.
AnimatorCondition ReadCondition(const AnimatorController& c, const nlohmann::json& j, LoadContext& ctx) {
    AnimatorCondition condition;
    std::string name;
    if (j.is_string()) {
        name = j.get<std::string>();
        condition.mode = !name.empty() && name[0] == '!' ? Mode::IfNot : Mode::If;
        if (condition.mode == Mode::IfNot) name.erase(0, 1);
    } else if (j.is_object()) {
        static constexpr std::string_view kConditionMembers[] = {"param", "greater", "less", "equals",
                                                                 "notEquals"};
        ctx.RejectUnknownMembers(j, kConditionMembers, "a condition");
        ReadRequiredMember(j, "param", name, ctx);
        static const std::pair<const char*, Mode> kModes[] = {{"greater", Mode::Greater},
                                                              {"less", Mode::Less},
                                                              {"equals", Mode::Equals},
                                                              {"notEquals", Mode::NotEquals}};
        int found = 0;
        // Goes through all four keys instead of stopping at the first, so that "greater" together
        // with "less" is refused. A range takes two conditions, which Animator::Allows requires
        // together.
        for (auto& [key, mode] : kModes)
            if (ReadMember(j, key, condition.threshold, ctx)) {
                condition.mode = mode;
                ++found;
            }
        if (found != 1) ctx.Fail("a comparison has one of \"greater\", \"less\", \"equals\", \"notEquals\"");
    } else {
        ctx.Fail("a condition is \"Name\", \"!Name\" or {\"param\": \"Name\", \"greater\": value}");
    }
    condition.parameter = c.FindParameter(name);
    if (condition.parameter < 0) ctx.Fail("there is no parameter named \"" + name + "\"");
    Type type = c.parameters[condition.parameter].type;
    bool numeric = type == Type::Float || type == Type::Int;
    // Bools go with If and IfNot, triggers with If alone, and numbers with the four comparisons.
    if (condition.mode == Mode::If && numeric) ctx.Fail("\"" + name + "\" is a number: compare it");
    if (condition.mode == Mode::IfNot && type != Type::Bool) ctx.Fail("only a bool can be tested for false");
    if (condition.mode != Mode::If && condition.mode != Mode::IfNot && !numeric)
        ctx.Fail("\"" + name + "\" is not a number: test it by name");
    return condition;
}

AnimatorTransition ReadTransition(const AnimatorController& c, const nlohmann::json& j, bool fromAnyState,
                                  LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a transition is an object with \"to\"");
    static constexpr std::string_view kTransitionMembers[] = {"to", "when", "exitTime", "duration", "toSelf"};
    ctx.RejectUnknownMembers(j, kTransitionMembers, "a transition");
    AnimatorTransition t;
    std::string target;
    ReadRequiredMember(j, "to", target, ctx);
    t.target = c.FindState(target);
    if (t.target < 0) FailAtMember(ctx, "to", "there is no state named \"" + target + "\"");
    // Tested with contains because a const JSON object must not be indexed by a missing key. A
    // "when" of null is refused here, whereas a null "transitions" or "clip" counts as absent.
    if (j.contains("when")) {
        PathScope scope(ctx, std::string("when"));
        if (!j["when"].is_array()) ctx.Fail("expected a list of conditions");
        for (size_t i = 0; i < j["when"].size(); ++i) {
            PathScope conditionScope(ctx, i);
            t.conditions.push_back(ReadCondition(c, j["when"][i], ctx));
        }
    }
    // Set only when the member is present, so an exit time of 0 stays distinct from none.
    if (float exitTime = 0; ReadMember(j, "exitTime", exitTime, ctx)) t.exitTime = exitTime;
    ReadMember(j, "duration", t.duration, ctx);
    // ReadMember reports presence, not the value, so even "toSelf": false is refused on a state's
    // own transition.
    if (ReadMember(j, "toSelf", t.toSelf, ctx) && !fromAnyState)
        FailAtMember(ctx, "toSelf", "\"toSelf\" belongs to any-state transitions");
    // With neither, Animator::Allows would have nothing to refuse and the transition would be
    // taken at its first test. An empty "when" list counts as no conditions.
    if (t.conditions.empty() && !t.exitTime)
        ctx.Fail("a transition needs conditions (\"when\") or an exit time (\"exitTime\")");
    return t;
}

std::vector<AnimatorTransition> ReadTransitions(const AnimatorController& c, const nlohmann::json& list,
                                                bool fromAnyState, LoadContext& ctx) {
    std::vector<AnimatorTransition> out;
    if (list.is_null()) return out;
    if (!list.is_array()) ctx.Fail("expected a list of transitions");
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope scope(ctx, i);
        out.push_back(ReadTransition(c, list[i], fromAnyState, ctx));
    }
    return out;
}

// A state without a clip gets an empty one, not null, because the Animator dereferences the clip
// unchecked. Its length of 0 makes normalizedTime 1, so exit times up to 1 pass at the first test.
std::shared_ptr<const AnimationClip> ReadStateClip(const nlohmann::json& j, LoadContext& ctx) {
    PathScope scope(ctx, std::string("clip"));
    if (j.is_null()) return std::make_shared<AnimationClip>();
    if (j.is_string()) {
        RequireAsset(j.get<std::string>(), ctx);
        return ctx.assets().Load<AnimationClip>(j.get<std::string>());
    }
    return std::make_shared<AnimationClip>(AnimationClip::FromJson(j, ctx));
}

// States are read in two passes so that transitions may name states further down.
void ReadStates(AnimatorController& c, const nlohmann::json& states, LoadContext& ctx) {
    PathScope scope(ctx, std::string("states"));
    if (!states.is_array() || states.empty()) ctx.Fail("expected a list of at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        PathScope stateScope(ctx, i);
        const nlohmann::json& s = states[i];
        if (!s.is_object()) ctx.Fail("a state is an object with a \"name\"");
        static constexpr std::string_view kStateMembers[] = {"name", "clip", "speed", "transitions"};
        ctx.RejectUnknownMembers(s, kStateMembers, "a state");
        AnimatorState state;
        ReadRequiredMember(s, "name", state.name, ctx);
        // Looks among the states read so far, so the second of two equal names fails. Unique names
        // keep transitions and Play unambiguous.
        if (c.FindState(state.name) >= 0)
            FailAtMember(ctx, "name", "two states are named \"" + state.name + "\"");
        state.clip = ReadStateClip(Member(s, "clip"), ctx);
        ReadMember(s, "speed", state.speed, ctx);
        c.states.push_back(std::move(state));
    }
    // The first pass added one state per entry in list order, so c.states[i] belongs to states[i].
    for (size_t i = 0; i < states.size(); ++i) {
        PathScope stateScope(ctx, i);
        PathScope transitionsScope(ctx, std::string("transitions"));
        c.states[i].transitions = ReadTransitions(c, Member(states[i], "transitions"), false, ctx);
    }
}

}  // namespace

// The value is the raw parameter slot, where bools and triggers are 0 or 1. Equals and NotEquals
// compare without tolerance, so a float matches only when it is exactly the threshold.
bool AnimatorCondition::Holds(float value) const {
    switch (mode) {
        case Mode::If:
            return value != 0;
        case Mode::IfNot:
            return value == 0;
        case Mode::Greater:
            return value > threshold;
        case Mode::Less:
            return value < threshold;
        case Mode::Equals:
            return value == threshold;
        case Mode::NotEquals:
            return value != threshold;
    }
    return false;
}

// Transitions keep this index in place of the name, so the list must not be reordered after
// loading. Callers check for -1, an unknown name, before indexing.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(Assets& assets, const std::string& path) {
    LoadContext ctx(assets, path);
    nlohmann::json j = assets.ReadJson(path);
    if (!j.is_object()) ctx.Fail("an animator controller is an object with \"states\"");
    static constexpr std::string_view kControllerMembers[] = {"parameters", "states", "default", "anyState"};
    ctx.RejectUnknownMembers(j, kControllerMembers, "an animator controller");
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    if (const nlohmann::json& params = Member(j, "parameters"); !params.is_null()) {
        PathScope scope(ctx, std::string("parameters"));
        if (!params.is_object()) ctx.Fail("expected an object of parameters by name");
        // A JSON object holds each key once and iterates in key order here, so parameters need no
        // duplicate check, and their indices follow the sorted names, not the file.
        for (auto& [name, value] : params.items())
            c->parameters.push_back(ReadParameter(name, value, ctx));
    }
    ReadStates(*c, Member(j, "states"), ctx);
    // Without "default", defaultState keeps its initial value, and that is the index the Animator
    // enters first.
    if (std::string name; ReadMember(j, "default", name, ctx)) {
        c->defaultState = c->FindState(name);
        if (c->defaultState < 0) FailAtMember(ctx, "default", "there is no state named \"" + name + "\"");
    }
    PathScope scope(ctx, std::string("anyState"));
    // Passing true is what permits "toSelf" in this list.
    c->anyState = ReadTransitions(*c, Member(j, "anyState"), true, ctx);
    return c;
}

}  // namespace engine
