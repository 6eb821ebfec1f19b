// Timed sequences: timing at frame granularity, game versus real time, nesting, and ownership
// (they survive disabling and end with deactivation or destruction).

#include <gtest/gtest.h>

#include <vector>

#include "engine/reflect/registry.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Runs coroutine sequences on a component and checks in which frame they resume. Each sequence
// appends a name and a time to marks, so the tests read progress from the length and order of that
// list. StartSequence runs a sequence up to its first wait, and the tests then advance the world
// by frames or seconds. Frame counts assume about 60 frames a second, so 3 frames make 0.05 s.
class Sequencer : public engine::Component {
public:
    std::vector<std::pair<std::string, double>> marks;

    // The first mark comes before any wait, so one mark means still waiting and two mean resumed.
    engine::Sequence WaitGame(float seconds) {
        marks.push_back({"begin", time().time()});
        co_await engine::Seconds(seconds);
        marks.push_back({"game", time().time()});
    }
    // Stamped with unscaled time, since game time does not move while the time scale is zero.
    engine::Sequence WaitReal(float seconds) {
        co_await engine::RealSeconds(seconds);
        marks.push_back({"real", time().unscaledTime()});
    }
    engine::Sequence Inner() {
        co_await engine::Seconds(0.5f);
        marks.push_back({"inner", time().time()});
    }
    engine::Sequence Outer() {
        co_await Inner();
        marks.push_back({"outer", time().time()});
        co_await engine::NextFrame();
        marks.push_back({"next", time().time()});
    }
    engine::Sequence WaitFlag() {
        // The condition reads flag through this at each check, so a test can set it after the
        // sequence has started.
        co_await engine::Until([this] { return flag; });
        marks.push_back({"flag", time().time()});
    }
    bool flag = false;
};
ENGINE_COMPONENT(Sequencer);

class SequenceTest : public ::testing::Test {
protected:
    Sequencer& Make() {
        // Build finds the type by its registered name, so this depends on ENGINE_COMPONENT above.
        // The world owns the component, and the reference ends with its object.
        return *t.Build({{"components", {{{"type", "Sequencer"}}}}}).GetComponent<Sequencer>();
    }
    TestWorld t;
};

TEST_F(SequenceTest, RunsAtOnceUntilItsFirstWaitThenResumesInTheFirstFrameItIsDue) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0.05f));
    ASSERT_EQ(s.marks.size(), 1u);  // "begin" ran synchronously
    t.Frames(2);                    // 0.033 s
    EXPECT_EQ(s.marks.size(), 1u);
    t.Frames(1);  // 0.05 s reached
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_NEAR(s.marks[1].second, 0.05, 1e-6);
}

TEST_F(SequenceTest, AZeroWaitResumesInTheNextFrame) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0));
    EXPECT_EQ(s.marks.size(), 1u);
    t.Frames(1);
    EXPECT_EQ(s.marks.size(), 2u);
}

TEST_F(SequenceTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0.1f));
    s.StartSequence(s.WaitReal(0.1f));
    t.world.time().SetTimeScale(0);
    // 12 frames are 0.2 s of real time, well past the 0.1 s wait, yet the marks are only "begin"
    // and "real". At scale 1 the game wait needs 6 frames, and the 7 below leave one to spare.
    t.Frames(12);
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_EQ(s.marks[1].first, "real");
    t.world.time().SetTimeScale(1);
    t.Frames(7);
    EXPECT_EQ(s.marks.back().first, "game");
}

TEST_F(SequenceTest, AwaitingANestedSequenceWaitsUntilItEnds) {
    Sequencer& s = Make();
    s.StartSequence(s.Outer());
    t.Seconds(0.5);
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_EQ(s.marks[0].first, "inner");
    EXPECT_EQ(s.marks[1].first, "outer");
    // Exact equality holds only if the outer sequence goes on in the very frame in which the inner
    // one ends.
    EXPECT_DOUBLE_EQ(s.marks[0].second, s.marks[1].second);
    t.Frames(1);
    EXPECT_EQ(s.marks.back().first, "next");
}

TEST_F(SequenceTest, AConditionIsCheckedEveryFrame) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitFlag());
    t.Frames(5);
    EXPECT_TRUE(s.marks.empty());
    s.flag = true;
    t.Frames(1);
    EXPECT_EQ(s.marks.size(), 1u);
}

TEST_F(SequenceTest, KeepsRunningWhileItsComponentIsDisabled) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0.1f));
    s.SetEnabled(false);
    t.Seconds(0.2);
    EXPECT_EQ(s.marks.size(), 2u);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivatedAndDoesNotResumeOnReactivation) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0.1f));
    s.gameObject().SetActive(false);
    // Read without running a frame: deactivation ends the sequence at once, not at the next
    // update.
    EXPECT_EQ(t.world.sequences().count(), 0u);
    s.gameObject().SetActive(true);
    t.Seconds(0.3);
    EXPECT_EQ(s.marks.size(), 1u);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDestroyed) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitGame(0.1f));
    t.world.Destroy(s.gameObject());
    // Unlike deactivation, destruction is given a frame before the count is read.
    t.Frames(1);
    EXPECT_EQ(t.world.sequences().count(), 0u);
    t.Seconds(0.3);  // nothing touches the destroyed component
}

}  // namespace
