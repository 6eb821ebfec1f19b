#pragma once
// Plays an animator controller on its object: keeps the parameter values, the current state
// and its time, takes transitions, fires the clip's events and writes the clip's values. It
// runs once a frame after every LateUpdate (through the AnimationSystem), in game time, or in
// real time with "UpdateMode": "UnscaledTime" so that the HUD and dialogs animate while the
// time scale is 0. Switching the component (or its object) off freezes the pose where it
// stands; switched on again, it starts over in its default state with default parameters.
//
// A state entered by Play or by a transition shows its starting pose (and fires its events at
// that time) in the frame of entry; its time advances, and its transitions are tested, from
// the next frame. Properties the current clip does not animate keep whatever value they have.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/channel_target.hpp"
#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

ENGINE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> Controller;
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    // Enters a state from its beginning. An unknown name is ignored with a warning, an empty one
    // silently (the "Play" message of an event or button meant for an audio source).
    void Play(const std::string& state);
    // Enters a state at a point of its clip, in clip lengths: 1 jumps to its end without
    // firing the events on the way.
    void PlayAt(const std::string& state, float normalizedTime);

    // Parameters by name and type; other names are ignored, and read as false or 0.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // The current state (empty without a controller) and how far it has played, in clip lengths.
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    float normalizedTime() const;

    // One frame; called by the AnimationSystem.
    void Tick();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("Controller", &Animator::Controller)
            .Field("UpdateMode", &Animator::UpdateMode)
            .Operation("Play", &Animator::Play)
            .Operation("SetTrigger", &Animator::SetTrigger)
            .Operation("ResetTrigger", &Animator::ResetTrigger)
            .Operation("SetBool", &Animator::SetBoolByName);
    }

private:
    // Sets up the parameters and the default state once the controller is known.
    bool Ready();
    const AnimatorState& state() const { return Controller->states[state_]; }
    void Advance(float dt);
    const AnimatorTransition* ChooseTransition() const;
    bool Allows(const AnimatorTransition& transition) const;
    // Consumes the transition's triggers and enters its target.
    void Take(const AnimatorTransition& transition);
    void Enter(int state, float normalizedTime, float fadeDuration);
    void Bind();
    void FireEvents();
    void Sample();
    // The value slot of a parameter of that name and type, or null.
    float* Slot(const std::string& name, AnimatorParameterType type);
    float Value(const std::string& name, AnimatorParameterType type) const;
    // "Name" sets the bool, "!Name" clears it: the form a button or event can pass.
    void SetBoolByName(const std::string& name);

    const AnimatorController* readyFor_ = nullptr;
    std::vector<float> parameters_;  // bools and triggers as 0 or 1
    int state_ = -1;
    int entries_ = 0;  // counts state entries, so that firing events notices a change of state
    float stateTime_ = 0;
    float lastEventTime_ = 0;
    bool holdTime_ = false;  // entered but not yet shown: the time stays put for one frame
    bool settled_ = false;   // a finished clip has been written at its end: nothing moves
    std::vector<ChannelTarget> targets_;
    std::vector<float> fadeFrom_;  // the values at the start of a cross-fade, per target
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool warnedUnbound_ = false;
};

}  // namespace engine
