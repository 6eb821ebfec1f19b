/*
 * Plays a controller's state machine and writes the current clip's values to the object. Tick gets
 * the set-up from Ready, then Advance moves the time, sends the events passed, tests the
 * transitions and, unless the clip has settled, ends in Sample. Each change of state goes through
 * Enter, which only prepares the new state; firing and writing wait for Advance. Parameters are
 * floats in the order of Controller->parameters, so the indices stored in conditions fit both
 * lists.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"

namespace engine {

ENGINE_COMPONENT(Animator);

void Animator::Play(const std::string& state) {
    PlayAt(state, 0);
}

void Animator::PlayAt(const std::string& state, float normalizedTime) {
    // No name: a "Play" message meant for another component of the object (its audio source).
    if (state.empty() || !Ready()) return;
    int index = Controller->FindState(state);
    if (index < 0) {
        Log::Warning("The animator has no state named \"" + state + "\"", &gameObject());
        return;
    }
    Enter(index, normalizedTime, 0);
}

// Ready comes first so that a value set before the first Tick replaces the default instead of
// being overwritten by it later.
float* Animator::Slot(const std::string& name, AnimatorParameterType type) {
    if (!Ready()) return nullptr;
    int i = Controller->FindParameter(name);
    return i >= 0 && Controller->parameters[i].type == type ? &parameters_[i] : nullptr;
}

// Being const, this cannot call Ready; until the set-up has run for the present controller, it
// answers with that controller's default.
float Animator::Value(const std::string& name, AnimatorParameterType type) const {
    if (!Controller) return 0;
    int i = Controller->FindParameter(name);
    if (i < 0 || Controller->parameters[i].type != type) return 0;
    return readyFor_ == Controller.get() ? parameters_[i] : Controller->parameters[i].defaultValue;
}

void Animator::SetTrigger(const std::string& name) {
    if (float* v = Slot(name, AnimatorParameterType::Trigger)) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (float* v = Slot(name, AnimatorParameterType::Trigger)) *v = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (float* v = Slot(name, AnimatorParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    return Value(name, AnimatorParameterType::Bool) != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (float* v = Slot(name, AnimatorParameterType::Float)) *v = value;
}
float Animator::GetFloat(const std::string& name) const {
    return Value(name, AnimatorParameterType::Float);
}
void Animator::SetInteger(const std::string& name, int value) {
    if (float* v = Slot(name, AnimatorParameterType::Int)) *v = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(Value(name, AnimatorParameterType::Int));
}

void Animator::SetBoolByName(const std::string& name) {
    bool clear = !name.empty() && name[0] == '!';
    SetBool(clear ? name.substr(1) : name, !clear);
}

std::string_view Animator::currentState() const {
    return readyFor_ && readyFor_ == Controller.get() ? std::string_view(state().name) : std::string_view();
}

// Counts on through loops instead of wrapping: 2.5 s into a looping 1 s clip gives 2.5, so an exit
// time of 2 waits for two rounds. A clip without length counts as finished.
float Animator::normalizedTime() const {
    if (!readyFor_ || readyFor_ != Controller.get()) return 0;
    float length = state().clip->length;
    return length > 0 ? stateTime_ / length : 1;
}

void Animator::OnEnable() {
    world().system<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = world().findSystem<AnimationSystem>()) system->Remove(*this);
    readyFor_ = nullptr;  // switched on again, it starts over (a pooled effect plays afresh)
    targets_.clear();
}

bool Animator::Ready() {
    if (!Controller) return false;
    // State and parameter indices mean nothing in another controller, so a changed Controller,
    // like the null left by OnDisable, sets everything up anew.
    if (readyFor_ == Controller.get()) return true;
    readyFor_ = Controller.get();
    parameters_.clear();
    for (auto& p : Controller->parameters)
        parameters_.push_back(p.defaultValue);
    Enter(Controller->defaultState, 0, 0);
    return true;
}

void Animator::Tick() {
    if (!Ready()) return;
    Advance(UpdateMode == AnimatorUpdateMode::UnscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void Animator::Advance(float dt) {
    if (!holdTime_) {
        stateTime_ += dt * state().speed;
        fadeElapsed_ += dt;
        FireEvents();  // those passed on the way; one may play another state
        if (!holdTime_)
            if (const AnimatorTransition* transition = ChooseTransition()) Take(*transition);
        // Comes after the transitions, so a trigger or exit time can still lead out of a finished
        // clip.
        if (!holdTime_ && settled_) return;
    }
    // Not an else: a state entered just above, by an event or a transition, is shown in this same
    // frame.
    if (holdTime_) {
        // A state entered shows its start in this frame; transitions are tested from the next.
        holdTime_ = false;
        FireEvents();
    }
    Sample();
}

void Animator::Take(const AnimatorTransition& transition) {
    for (auto& c : transition.conditions)
        if (Controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            parameters_[c.parameter] = 0;
    Enter(transition.target, 0, transition.duration);
}

bool Animator::Allows(const AnimatorTransition& transition) const {
    if (transition.exitTime && normalizedTime() < *transition.exitTime) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& c) { return c.Holds(parameters_[c.parameter]); });
}

// List order is priority, with any-state transitions ahead of the state's own. Without toSelf, one
// that leads to the current state is passed over; otherwise a bool that stays true would keep
// restarting it.
const AnimatorTransition* Animator::ChooseTransition() const {
    for (auto& t : Controller->anyState)
        if ((t.target != state_ || t.toSelf) && Allows(t)) return &t;
    for (auto& t : state().transitions)
        if (Allows(t)) return &t;
    return nullptr;
}

void Animator::Enter(int index, float normalizedTime, float fadeDuration) {
    state_ = index;
    ++entries_;
    stateTime_ = normalizedTime * state().clip->length;
    lastEventTime_ = normalizedTime > 0 ? stateTime_ : -1;  // events at time 0 fire on entry
    holdTime_ = true;
    settled_ = false;
    // Must come before the fade values are read, since Sample pairs fadeFrom_ with targets_ by
    // index. Those values are the object's present ones, so a fade that interrupts another starts
    // from the blended pose.
    Bind();
    fadeDuration_ = fadeDuration;
    fadeElapsed_ = 0;
    fadeFrom_.clear();
    if (fadeDuration > 0)
        for (auto& target : targets_)
            fadeFrom_.push_back(target.Read());
}

// Targets are found again on every entry, so children made after the last one are animated.
void Animator::Bind() {
    targets_.clear();
    for (auto& channel : state().clip->channels) {
        if (auto target = ChannelTarget::Bind(gameObject(), channel)) {
            targets_.push_back(*target);
        } else if (!warnedUnbound_) {
            warnedUnbound_ = true;
            std::string where = channel.path.empty() ? "on the object itself" : "at \"" + channel.path + "\"";
            Log::Warning("The animation of state \"" + state().name + "\" finds nothing to animate " + where,
                         &gameObject());
        }
    }
}

void Animator::FireEvents() {
    const AnimationClip& clip = *state().clip;
    float from = lastEventTime_, to = stateTime_;
    // Stored before any message goes out: an event that plays another state makes Enter set this
    // field, and a later write would undo that.
    lastEventTime_ = to;
    if (clip.events.empty() || to <= from) return;
    bool cycles = clip.loop && clip.length > 0;
    long first = cycles ? std::max(0L, static_cast<long>(std::floor(from / clip.length))) : 0;
    long last = cycles ? static_cast<long>(std::floor(to / clip.length)) : 0;
    int entry = entries_;
    // An event fires if it lies after from and no later than to, so none repeats at a frame
    // boundary. In a looping 1 s clip, going from 0.9 to 1.2, an event at 0.1 is skipped in cycle
    // 0 and fires in cycle 1, at 1.1.
    for (long cycle = first; cycle <= last; ++cycle) {
        for (auto& e : clip.events) {
            float at = static_cast<float>(cycle) * clip.length + e.time;
            if (at <= from || at > to) continue;
            SendMessage(gameObject(), e.operation, e.argument);
            if (entries_ != entry) return;  // an event played another state
        }
    }
}

void Animator::Sample() {
    const AnimationClip& clip = *state().clip;
    float t = clip.LocalTime(stateTime_);
    // On entry the weight of a fade is 0, so blended values do not jump. After 0.05 s of a 0.2 s
    // fade it is 0.25: from 1 towards 3, that writes 1.5.
    float weight = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const ChannelTarget& target = targets_[i];
        float value = target.channel().Evaluate(t);
        if (weight < 1 && !target.channel().stepped()) value = Lerp(fadeFrom_[i], value, weight);
        target.Write(value);
    }
    // Set after the writes, so the end pose is on the object before Advance stops sampling. A fade
    // longer than the clip delays this until full weight.
    settled_ = !clip.loop && stateTime_ >= clip.length && weight >= 1;
}

}  // namespace engine
