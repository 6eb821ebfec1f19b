// The component lifecycle contracts the game relies on: creation, enabling, start, per-frame
// and per-step calls, deactivation and deferred destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/registry.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Puts components that log their callbacks into a TestWorld, drives it by frames, and compares the
// calls and their order with the expected list. The log is one static journal shared by all
// components, so the fixture clears it before each test and Take empties it between steps. The
// component classes are registered, which lets the JSON given to Build name them by type. Other
// tests compare the effective active flag with a walk up the parents, and check destruction and
// searches.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    std::string Label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Lets the JSON given to Build set Label, which is how a test tells "child" or "grandchild"
    // from the default "r".
    static void Reflect(engine::TypeBuilder<Recorder>& t) { t.Field("Label", &Recorder::Label); }

private:
    void Note(const char* what) { Journal().push_back(Label + ":" + what); }
};
ENGINE_COMPONENT(Recorder);

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives each fixture, so calls logged by an earlier test in the same process
    // would otherwise show up in this one.
    void SetUp() override { Journal().clear(); }
    // Returns the entries and leaves the journal empty, so each check sees only the calls made
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
    TestWorld t;
};

TEST_F(LifecycleTest, ALoadedObjectWakesThenStartsBeforeItsFirstStepAndFrame) {
    t.Build({{"name", "A"}, {"components", {{{"type", "Recorder"}}}}});
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    t.world.RunFrame(0.02f);  // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

// Awake doesn't wait for the enabled flag, while OnEnable and Start do.
TEST_F(LifecycleTest, ADisabledComponentWakesButGetsNoCallsUntilEnabled) {
    auto& go = t.Build({{"components", {{{"type", "Recorder"}, {"enabled", false}}}}});
    t.Frames(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake"}));
    go.GetComponent<Recorder>()->SetEnabled(true);
    t.world.RunFrame(0.001f);  // no physics step due
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesOnItsFirstActivation) {
    auto& go = t.Build({{"active", false}, {"components", {{{"type", "Recorder"}}}}});
    t.Frames(2);
    // Not even Awake has run: unlike a disabled component, one on an inactive object is left
    // untouched.
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveChildOfALoadedObjectWakesWithItsChildrenOnItsFirstActivation) {
    auto& root =
        t.Build({{"children",
                  {{{"name", "Hidden"},
                    {"active", false},
                    {"children", {{{"components", {{{"type", "Recorder"}, {"Label", "grandchild"}}}}}}}}}}});
    t.Frames(1);
    EXPECT_TRUE(Take().empty());
    engine::GameObject& hidden = root.transform().Find("Hidden")->gameObject();
    hidden.SetActive(true);
    // Only the parent was switched on, yet the child beneath it must be initialized by the same
    // call.
    EXPECT_TRUE(hidden.transform().GetChild(0)->gameObject().initialized());
    EXPECT_EQ(Take(), (std::vector<std::string>{"grandchild:Awake", "grandchild:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsItsChildrenAndReactivatingDoesNotStartAgain) {
    auto& parent = t.Build({{"children", {{{"components", {{{"type", "Recorder"}, {"Label", "child"}}}}}}}});
    t.world.RunFrame(0.01f);
    // Drops the calls of waking and of the first frame, so that the next check holds only what
    // deactivation causes.
    Take();
    parent.SetActive(false);
    t.Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child:OnDisable"}));
    parent.SetActive(true);
    t.world.RunFrame(0.01f);
    // Start is absent because it ran in the first frame; it comes once for a component, not once
    // for each activation.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child:OnEnable", "child:Update", "child:LateUpdate"}));
}

// The effective flag by its definition: the object and each of its parents active.
bool ActiveByDefinition(const engine::GameObject& go) {
    // Begins at the object itself and ends at the root, whose parent is null; a single inactive
    // object on the way decides the answer.
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Notes what its object's effective flag is when it hears of a change.
class ActivityWitness : public engine::Component {
public:
    void OnEnable() override { Note("on"); }
    void OnDisable() override { Note("off"); }

private:
    void Note(const char* what) {
        // Read inside the callback, so the flag must already be updated when OnEnable or OnDisable
        // is called, not just after SetActive or SetParent returns.
        bool active = gameObject().activeInHierarchy();
        EXPECT_EQ(active, ActiveByDefinition(gameObject())) << gameObject().name() << " " << what;
        Journal().push_back(gameObject().name() + ":" + what + (active ? " active" : " inactive"));
    }
};
ENGINE_COMPONENT(ActivityWitness);

TEST_F(LifecycleTest, TheEffectiveActiveFlagFollowsEveryChangeOfAFlagOrAParent) {
    auto& root =
        t.Build({{"name", "Root"},
                 {"children",
                  {{{"name", "A"},
                    {"children",
                     {{{"name", "B"},
                       {"active", false},
                       {"children", {{{"name", "C"}, {"components", {{{"type", "ActivityWitness"}}}}}}}}}}},
                   {{"name", "D"}, {"components", {{{"type", "ActivityWitness"}}}}}}}});
    engine::Transform& rt = root.transform();
    engine::GameObject& a = rt.Find("A")->gameObject();
    // Find takes a path of names separated by slashes and reaches B although B is inactive.
    engine::GameObject& b = rt.Find("A/B")->gameObject();
    engine::GameObject& c = rt.Find("A/B/C")->gameObject();
    engine::GameObject& d = rt.Find("D")->gameObject();
    // A root of its own, so that objects can be moved between a tree that is off and one that is
    // on.
    engine::GameObject& loose = t.world.CreateObject("Loose");
    auto agrees = [&](const char* step) {
        for (engine::GameObject* go : {&root, &a, &b, &c, &d, &loose})
            EXPECT_EQ(go->activeInHierarchy(), ActiveByDefinition(*go)) << step << ": " << go->name();
    };
    agrees("built");
    // C's own flag was on all along; it becomes effective here because B was the one inactive
    // object above it.
    b.SetActive(true);
    agrees("B on");
    root.SetActive(false);
    agrees("root off");
    c.transform().SetParent(&loose.transform());
    agrees("C moved under an active root");
    // Loose keeps its own flag but turns inactive under D, and takes C along.
    loose.transform().SetParent(&d.transform());
    agrees("the loose root moved under the inactive tree");
    root.SetActive(true);
    agrees("root on");
    a.SetActive(false);
    // D was active under the root; it now turns inactive with Loose and C, which hang below it.
    // Making D a root afterwards turns all three on again.
    d.transform().SetParent(&b.transform());
    agrees("D moved under the inactive A");
    d.transform().SetParent(nullptr);
    agrees("D made a root");
    t.world.DestroyImmediate(b);
    agrees("B destroyed");
    // Every handler saw the flag of the moment: on when enabled, off when disabled.
    for (const std::string& line : Take())
        EXPECT_TRUE(line.ends_with(":on active") || line.ends_with(":off inactive")) << line;
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameButHidesTheObjectAtOnce) {
    auto& go = t.Build({{"name", "Doomed"}, {"tag", "Player"}, {"components", {{{"type", "Recorder"}}}}});
    // The Ref turns false once the object is gone, so it can still be asked when the plain
    // reference may no longer be used.
    engine::Ref<engine::GameObject> ref(&go);
    t.world.RunFrame(0.01f);
    Take();
    t.world.Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_EQ(t.world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(t.world.FindObjectOfType<Recorder>(), nullptr);
    // Runs the deferred destruction by itself, without another frame whose callbacks would enter
    // the journal.
    t.world.RunEndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, ADelayedDestroyWaitsForGameTime) {
    auto& go = t.Build({{"components", {{{"type", "Recorder"}}}}});
    engine::Ref<engine::GameObject> ref(&go);
    t.world.Destroy(go, 0.5f);
    // The two waits stop at 0.45 and 0.55 seconds, on either side of the 0.5 second delay.
    t.Seconds(0.45);
    EXPECT_TRUE(ref);
    t.Seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SearchesSkipInactiveObjectsUnlessAsked) {
    t.Build({{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "Recorder"}}}}});
    EXPECT_EQ(t.world.Find("Hidden"), nullptr);
    EXPECT_EQ(t.world.FindObjectOfType<Recorder>(), nullptr);
    // The argument true includes inactive objects.
    EXPECT_NE(t.world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreFoundOnParentsAndDepthFirstInChildren) {
    auto& root = t.Build(
        {{"name", "Root"},
         {"components", {{{"type", "Recorder"}, {"Label", "root"}}}},
         {"children",
          {{{"name", "A"},
            {"children", {{{"name", "A1"}, {"components", {{{"type", "Recorder"}, {"Label", "a1"}}}}}}}},
           {{"name", "B"}, {"components", {{{"type", "Recorder"}, {"Label", "b"}}}}}}}});
    // The order is root, a1, b: A's subtree is finished before B is visited. Going level by level
    // would put b ahead of a1.
    auto found = root.GetComponentsInChildren<Recorder>();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1]->Label, "a1");
    EXPECT_EQ(found[2]->Label, "b");
    engine::Transform* a1 = root.transform().Find("A/A1");
    ASSERT_NE(a1, nullptr);
    // The search starts at the object itself, so A1 finds its own recorder; A has none and gets
    // the root's.
    EXPECT_EQ(a1->gameObject().GetComponentInParent<Recorder>()->Label, "a1");
    EXPECT_EQ(root.transform().Find("A")->gameObject().GetComponentInParent<Recorder>()->Label, "root");
}

}  // namespace
