// Animators: clip values at times, playing a state from its start or its end, transitions on
// bools, triggers, numbers and exit times, from any state, cross-fades, events, and game time
// against real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/colorable.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Animator;
using engine::Color;
using engine::Vec3;
using testing_support::TestWorld;

// The expected values below are worked out for this step; a 0.2 s fade, for one, takes four
// frames.
constexpr float kDt = 0.05f;

// Takes a colour and a frame index, and notes the animation events that reach it.
class AnimProbe : public engine::Component, public engine::Colorable, public engine::FrameIndexed {
public:
    Color color = Color::White();
    int frame = 0;
    std::vector<std::string> notes;

    const Color& GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    int frameIndex() const override { return frame; }
    void SetFrameIndex(int index) override { frame = index; }

    void NoteText(const std::string& text) { notes.push_back(text); }
    void NoteNumber(int number) { notes.push_back(std::to_string(number)); }

    static void Reflect(engine::TypeBuilder<AnimProbe>& t) {
        t.Operation("NoteText", &AnimProbe::NoteText).Operation("NoteNumber", &AnimProbe::NoteNumber);
    }
};
ENGINE_COMPONENT(AnimProbe);

class AnimatorTest : public ::testing::Test {
protected:
    // An object with a probe and an animator, and a child "Child" (with a probe) holding
    // "Grandchild".
    Animator& Make(const std::string& controller, nlohmann::json animatorFields = nlohmann::json::object()) {
        animatorFields["type"] = "Animator";
        animatorFields["Controller"] = controller;
        root = &t.Build({{"name", "Probe"},
                         {"components", {{{"type", "AnimProbe"}}, animatorFields}},
                         {"children",
                          {{{"name", "Child"},
                            {"components", {{{"type", "AnimProbe"}}}},
                            {"children", {{{"name", "Grandchild"}}}}}}}});
        return *root->GetComponent<Animator>();
    }
    AnimProbe& probe() const { return *root->GetComponent<AnimProbe>(); }
    // Empties the list as it reads it, so a later call sees just the notes made since this one.
    std::vector<std::string> TakeNotes() { return std::exchange(probe().notes, {}); }
    void Frames(int count) { t.Frames(count, kDt); }
    void Seconds(double seconds) { t.Seconds(seconds, kDt); }

    TestWorld t;
    engine::GameObject* root = nullptr;
};

struct PoseAt {
    float time;
    Vec3 position;
    float scale;
    float rotation;
    float alpha;
    int frame;
    Color childColor;
    bool grandchildActive;
};

class AnimatorPoseTest : public AnimatorTest, public ::testing::WithParamInterface<PoseAt> {};

TEST_P(AnimatorPoseTest, EveryPropertyTakesItsClipValueAtTheTime) {
    const PoseAt& p = GetParam();
    Animator& animator = Make("anim/pose.json");
    // PlayAt takes a share of the clip, which equals seconds here. The frame that follows shows
    // exactly this time, not one step further: for 0.25, x is 0.5 and not 0.6.
    animator.PlayAt("Pose", p.time);  // the clip is 1 s long
    Frames(1);
    const engine::Transform& tr = root->transform();
    EXPECT_NEAR(tr.localPosition().x, p.position.x, 1e-4);
    EXPECT_NEAR(tr.localPosition().y, p.position.y, 1e-4);
    EXPECT_NEAR(tr.localScale().x, p.scale, 1e-4);
    EXPECT_NEAR(tr.localScale().y, p.scale, 1e-4);
    EXPECT_NEAR(engine::ZAngle(tr.localRotation()), p.rotation, 1e-3);
    EXPECT_NEAR(probe().color.a, p.alpha, 1e-4);
    EXPECT_EQ(probe().frame, p.frame);
    const Color& child = tr.Find("Child")->gameObject().GetComponent<AnimProbe>()->color;
    EXPECT_NEAR(child.r, p.childColor.r, 1e-4);
    EXPECT_NEAR(child.b, p.childColor.b, 1e-4);
    // Find has to return the object while it is inactive too, since the later two cases expect it
    // switched off.
    EXPECT_EQ(tr.Find("Child/Grandchild")->gameObject().activeSelf(), p.grandchildActive);
}

// Position and colour are linear, scale smooth with flat ends, rotation linear by its tangents,
// alpha the ease-in-out curve; frames and the active flag step.
INSTANTIATE_TEST_SUITE_P(
    Times, AnimatorPoseTest,
    ::testing::Values(PoseAt{0, {0, 0, 0}, 1, 0, 0, 0, {1, 0, 0}, true},
                      PoseAt{0.25f, {0.5f, 1, 0}, 1.3125f, 22.5f, 0.15625f, 0, {0.75f, 0, 0.25f}, true},
                      PoseAt{0.6f, {1.2f, 2.4f, 0}, 2.296f, 54, 0.648f, 1, {0.4f, 0, 0.6f}, false},
                      PoseAt{1, {2, 4, 0}, 3, 90, 1, 2, {0, 0, 1}, false}));

// xInFirstFrame is 0 from the beginning and 2 from the end. A second later both cases have the
// same x, so the notes tell them apart.
struct PlayCase {
    float normalizedTime;
    float xInFirstFrame;
    std::vector<std::string> notesAfterASecond;
};

class AnimatorPlayTest : public AnimatorTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AnimatorPlayTest, PlayStartsAStateFromItsBeginningOrJumpsToItsEnd) {
    Animator& animator = Make("anim/pose.json");
    Frames(1);
    animator.PlayAt("Pose", GetParam().normalizedTime);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Pose"));
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, GetParam().xInFirstFrame);
    // Longer than the clip's 1 s, so this also shows that the last pose holds and the event
    // doesn't come again.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 2);
    EXPECT_EQ(TakeNotes(), GetParam().notesAfterASecond);  // the jump passes no event
}

INSTANTIATE_TEST_SUITE_P(Starts, AnimatorPlayTest,
                         ::testing::Values(PlayCase{0, 0, {"done"}}, PlayCase{1, 2, {}}));

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsABool) {
    Animator& animator = Make("anim/machine.json");
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    animator.SetBool("Visible", true);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Shown"));
    EXPECT_TRUE(animator.GetBool("Visible"));
    animator.SetBool("Visible", false);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseAtTheTransition) {
    Animator& animator = Make("anim/machine.json");
    Frames(1);
    animator.SetBool("Visible", true);
    std::vector<float> alphas;
    // The frame of the transition still shows the old pose, alpha 0; each later one adds 0.05 /
    // 0.2 = 0.25. The sixth shows that the blend stays at 1.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        alphas.push_back(probe().color.a);
    }
    std::vector<float> expected{0, 0.25f, 0.5f, 0.75f, 1, 1};  // 0.2 s in frames of 0.05 s
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-4) << "frame " << i;
}

TEST_F(AnimatorTest, ATriggerIsConsumedByItsTransitionAndTheExitTimeLeadsBack) {
    Animator& animator = Make("anim/machine.json");
    animator.SetBool("Visible", true);
    Frames(2);
    animator.SetTrigger("Ping");
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Ping"));
    // Both waits count from the frame that entered Ping: 0.45 s is short of its exit time, 0.55 s
    // is past it.
    Seconds(0.45);
    EXPECT_TRUE(animator.IsInState("Ping"));
    Seconds(0.1);
    EXPECT_TRUE(animator.IsInState("Shown"));
    // A trigger still set would lead back into Ping during this second, and its notes would appear
    // again.
    Seconds(1);
    EXPECT_TRUE(animator.IsInState("Shown"));  // the trigger did not outlive its use
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"start", "25", "end"}));
}

class AnimatorTriggerTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimatorTriggerTest, ATriggerWaitsUntilATransitionCanUseItUnlessReset) {
    bool reset = GetParam();
    Animator& animator = Make("anim/machine.json");
    Frames(1);
    animator.SetTrigger("Ping");  // no transition from Hidden uses it
    // Several frames pass, to show that the trigger lasts beyond the frame it was set in.
    Frames(3);
    if (reset) animator.ResetTrigger("Ping");
    animator.SetBool("Visible", true);
    // Two frames leave time for both steps, Hidden to Shown and, with the trigger kept, Shown to
    // Ping.
    Frames(2);
    EXPECT_TRUE(animator.IsInState(reset ? "Shown" : "Ping"));
}

INSTANTIATE_TEST_SUITE_P(Reset, AnimatorTriggerTest, ::testing::Bool());

TEST_F(AnimatorTest, AnAnyStateTransitionFiresFromEveryStateButDoesNotReenterItsTarget) {
    Animator& animator = Make("anim/machine.json");
    for (const char* from : {"Hidden", "Shown", "Ping"}) {
        // Count goes back to 0 before Play; with the 3 left from the last pass, the any-state
        // transition would lead straight to Full again.
        animator.SetInteger("Count", 0);
        animator.Play(from);
        Frames(1);
        animator.SetInteger("Count", 3);
        // Count stays at 3 for all five frames, so the condition keeps holding; a second entry
        // into Full would add a second note.
        Frames(5);
        EXPECT_TRUE(animator.IsInState("Full")) << from;
        EXPECT_EQ(animator.GetInteger("Count"), 3);
        // Taking the notes clears them for the next pass. Just "full" is counted, as the state
        // before may have left notes of its own.
        auto notes = TakeNotes();
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "full"), 1) << from;
    }
    animator.SetInteger("Count", 0);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, OperationsByNameDriveTheStateMachine) {
    Animator& animator = Make("anim/machine.json");
    Frames(1);
    const engine::TypeInfo& type = *engine::Registry::Find("Animator");
    struct Step {
        const char* operation;
        const char* argument;
        const char* state;
    };
    // The steps build on each other: Visible stays true from the first one, so Shown holds after
    // Play until "!Visible" sets the bool to false.
    for (const Step& step : {Step{"SetBool", "Visible", "Shown"}, Step{"SetTrigger", "Ping", "Ping"},
                             Step{"Play", "Shown", "Shown"}, Step{"SetBool", "!Visible", "Hidden"}}) {
        ASSERT_TRUE(type.Invoke(animator, step.operation, std::string(step.argument)));
        Frames(1);
        EXPECT_TRUE(animator.IsInState(step.state)) << step.operation << " " << step.argument;
    }
    // Checks just that the operation is known and takes a name; the Ping trigger was used up by
    // the second step.
    EXPECT_TRUE(type.Invoke(animator, "ResetTrigger", std::string("Ping")));
}

TEST_F(AnimatorTest, SwitchedOffAndOnItStartsOver) {
    Animator& animator = Make("anim/machine.json");
    animator.SetBool("Visible", true);
    Frames(2);
    root->SetActive(false);
    // Checked before another frame runs: switching off resets the parameters at once.
    EXPECT_FALSE(animator.GetBool("Visible"));
    root->SetActive(true);
    // Visible is false again, so the machine stays in its default state, though it was in Shown
    // before.
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreIgnored) {
    Animator& animator = Make("anim/machine.json");
    animator.SetBool("Nowhere", true);
    animator.SetBool("Ping", true);  // a trigger, not a bool
    animator.Play("Nowhere");
    Frames(1);
    EXPECT_FALSE(animator.GetBool("Nowhere"));
    EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryPass) {
    Make("anim/loop.json");
    Seconds(1.2);  // passes of 0.5 s: the event at 0.1 comes at 0.1, 0.6 and 1.1
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"tick", "tick", "tick"}));
    // The first frame shows time 0, so 24 frames of 0.05 s reach 23 x 0.05 = 1.15 s. At 2 units
    // per second, 0.15 s into the third pass, x is 0.3.
    EXPECT_NEAR(root->transform().localPosition().x, 0.3, 1e-3);  // 1.15 s in: 0.15 s into a pass
}

// The two cases with a time scale of 0 differ just in updateMode; the last case shows that a
// disabled animator stands still though time runs.
struct ClockCase {
    const char* updateMode;
    bool enabled;
    float timeScale;
    bool moves;
};

class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClockTest, AnimatorsRunInGameOrRealTimeWhileEnabled) {
    const ClockCase& c = GetParam();
    Animator& animator = Make("anim/loop.json", {{"UpdateMode", c.updateMode}});
    Frames(2);
    float before = root->transform().localPosition().x;
    animator.SetEnabled(c.enabled);
    t.world.time().SetTimeScale(c.timeScale);
    // Three frames are 0.15 s, less than one pass of 0.5 s, so a running clip can't be back at the
    // x it had before.
    Frames(3);
    EXPECT_EQ(root->transform().localPosition().x != before, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Clocks, AnimatorClockTest,
                         ::testing::Values(ClockCase{"Normal", true, 1, true},
                                           ClockCase{"Normal", true, 0, false},
                                           ClockCase{"UnscaledTime", true, 0, true},
                                           ClockCase{"UnscaledTime", false, 1, false}));

}  // namespace
