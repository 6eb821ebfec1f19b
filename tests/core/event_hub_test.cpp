// The event hub: subscription identity, order, re-entrant changes, dead subscribers and the
// trace line of every broadcast.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "game/core/event_manager.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;

// Records its calls instead of judging them. OnAim adds the listener's name to a journal that the
// listeners of a test share, so one list shows both who was called and in which order.
class Listener : public engine::Component {
public:
    // OnAim writes through this pointer without a null check, so it must be set before the first
    // broadcast. Make points it at the fixture's journal.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    bool unsubscribeWhenCalled = false;

    void OnAim() {
        journal->push_back(name);
        // The name is already in the journal at this point, so the call that removes the listener
        // is itself on record. The hub is still in the middle of its broadcast here, which makes
        // this a re-entrant change.
        if (unsubscribeWhenCalled) GlobalEvents::OnAimStart.Unsubscribe(this, &Listener::OnAim);
    }
    // Keeps the values of the latest call only and leaves the journal alone.
    void OnLaunch(engine::Vec3 direction, float force) {
        lastDirection = direction;
        lastForce = force;
    }
    engine::Vec3 lastDirection{};
    float lastForce = 0;
};

// The hub's events are shared by the whole process while the world belongs to one test, so a
// subscription left behind would reach into the next test. TearDown therefore empties OnAimStart
// while the world and its listeners still exist, then checks that nothing remains.
class EventHubTest : public ::testing::Test {
protected:
    Listener& Make(const std::string& name) {
        auto& l = world.CreateObject(name).AddComponent<Listener>();
        l.journal = &journal;
        l.name = name;
        return l;
    }
    void TearDown() override {
        // One Unsubscribe removes one occurrence, so a listener that subscribed twice needs two
        // calls. Three rounds cover every test here, and surplus calls change nothing. Only
        // OnAimStart is cleared, so a test that uses another event must unsubscribe from it
        // itself.
        for (auto* l : world.FindObjectsOfType<Listener>(true))
            for (int i = 0; i < 3; ++i)
                GlobalEvents::OnAimStart.Unsubscribe(l, &Listener::OnAim);
        EXPECT_EQ(GlobalEvents::OnAimStart.subscriberCount(), 0u);
    }
    engine::World world;
    std::vector<std::string> journal;
};

// There is no state to compare, so the test passes when the three broadcasts simply return.
TEST_F(EventHubTest, BroadcastingWithoutSubscribersDoesNothing) {
    GlobalEvents::BroadcastCourceClearEvent();
    GlobalEvents::BroadcastTurnStartEvent(1, game::Team::Player);
    GlobalEvents::BroadCastUndoLastMoveEvent();
    SUCCEED();
}

TEST_F(EventHubTest, SubscribersAreCalledInOrderAndTwiceWhenAddedTwice) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    GlobalEvents::OnAimStart.Subscribe(&a, &Listener::OnAim);
    GlobalEvents::OnAimStart.Subscribe(&b, &Listener::OnAim);
    GlobalEvents::OnAimStart.Subscribe(&a, &Listener::OnAim);
    GlobalEvents::BroadcastAimStartEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    journal.clear();
    GlobalEvents::OnAimStart.Unsubscribe(&a, &Listener::OnAim);  // removes the last occurrence
    GlobalEvents::BroadcastAimStartEvent();
    // Taking out the first occurrence would have left "b", "a", so this order shows that the last
    // one went.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventHubTest, UnsubscribingAStrangerChangesNothing) {
    Listener& a = Make("a");
    Listener& stranger = Make("stranger");
    GlobalEvents::OnAimStart.Subscribe(&a, &Listener::OnAim);
    // Both listeners offer the same method, so only the target object tells them apart. Matching
    // on the method alone would remove a and leave a count of 0.
    GlobalEvents::OnAimStart.Unsubscribe(&stranger, &Listener::OnAim);
    EXPECT_EQ(GlobalEvents::OnAimStart.subscriberCount(), 1u);
}

TEST_F(EventHubTest, ASubscriberThatUnsubscribesWhileCalledIsCalledThisTimeOnly) {
    Listener& a = Make("a");
    a.unsubscribeWhenCalled = true;
    Listener& b = Make("b");
    GlobalEvents::OnAimStart.Subscribe(&a, &Listener::OnAim);
    GlobalEvents::OnAimStart.Subscribe(&b, &Listener::OnAim);
    GlobalEvents::BroadcastAimStartEvent();
    GlobalEvents::BroadcastAimStartEvent();
    // The first broadcast gives "a", "b" and the second only "b". That "b" follows "a" in the
    // first one shows that removing an entry in mid-broadcast does not skip its neighbour.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventHubTest, TheLaunchDirectionArrivesAsAVectorInThePlayPlane) {
    Listener& a = Make("a");
    GlobalEvents::OnLaunch.Subscribe(&a, &Listener::OnLaunch);
    GlobalEvents::BroadcastLaunchEvent({0.6f, 0.8f}, 12);
    // TearDown does not clear OnLaunch, so the listener has to leave the event before its world
    // goes away.
    GlobalEvents::OnLaunch.Unsubscribe(&a, &Listener::OnLaunch);
    // The broadcast takes two components and the subscriber receives three, with z filled in as 0.
    EXPECT_EQ(a.lastDirection, engine::Vec3(0.6f, 0.8f, 0));
    EXPECT_EQ(a.lastForce, 12);
}

TEST_F(EventHubTest, ADestroyedSubscriberIsNeverCalledAndIsDroppedWithTheNextChange) {
    Listener& a = Make("a");
    GlobalEvents::OnAimStart.Subscribe(&a, &Listener::OnAim);
    world.DestroyImmediate(a.gameObject());
    // From here on a serves only as an address that identifies the subscription.
    world.ReapDestroyed();
    GlobalEvents::BroadcastAimStartEvent();
    EXPECT_TRUE(journal.empty());
    GlobalEvents::OnAimStart.Unsubscribe(&a, &Listener::OnAim);  // names the dead target without touching it
    EXPECT_EQ(GlobalEvents::OnAimStart.subscriberCount(), 0u);
}

// Subscribes nobody: the trace lines are written whether or not anyone listens.
TEST(EventHubTraceTest, EveryBroadcastWritesItsEventAndNamedArguments) {
    testing_support::TempDir dir;
    engine::World world;
    engine::Transform& goal = world.CreateObject("Goal").transform();
    {
        // The inner block ends the life of the trace before the file is read back below.
        engine::Trace trace(dir.File("trace.jsonl"), world.time());
        world.SetTrace(&trace);
        GlobalEvents::TraceTo(&world);
        GlobalEvents::BroadcastCameraModeChangeEvent(game::CameraMode::ShowGoal, &goal, true);
        // A missing target appears in the trace as null, while the call above writes the target
        // object's name.
        GlobalEvents::BroadcastCameraModeChangeEvent(game::CameraMode::Auto, nullptr, false);
        GlobalEvents::BroadcastCourceClearEvent();
        GlobalEvents::BroadcastAimStartEvent();
        GlobalEvents::BroadcastAimEndEvent();
        // These fractions are exact in binary, so the expected text holds no rounding digits. A
        // value such as 0.1f could come out longer once widened to double.
        GlobalEvents::BroadcastLaunchEvent({0.5f, -0.25f}, 12.5f);
        GlobalEvents::BroadcastReadyToLaunchEvent();
        GlobalEvents::BroadcastStartedMovingEvent();
        GlobalEvents::BroadcastScreenShakeEvent(20, 0.5f);
        GlobalEvents::BroadcastTurnStartEvent(3, game::Team::AI);
        GlobalEvents::BroadcastPhotonCollectedEvent(2);
        GlobalEvents::BroadcastStarCountChangedEvent(7);
        GlobalEvents::BroadCastModalDialogOpenedEvent(game::ModalDialogType::CourseClear);
        GlobalEvents::BroadCastUndoLastMoveEvent();
        // The hub outlives this test's world, so it must let go of the pointer before the world is
        // destroyed.
        GlobalEvents::TraceTo(nullptr);
        world.SetTrace(nullptr);
    }
    std::vector<std::string> lines;
    std::ifstream in(dir.File("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json entry = nlohmann::json::parse(line);
        // Keeps only the event and its arguments, so the other fields of a line cannot affect the
        // comparison. The JSON library sorts object keys, which is why "args" comes before "event"
        // and "lockCamera" before "mode" in the expected text.
        lines.push_back(nlohmann::json{{"event", entry["event"]}, {"args", entry["args"]}}.dump());
    }
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"args":{"lockCamera":true,"mode":"ShowGoal","target":"Goal"},"event":"OnChangeCameraMode"})",
            R"({"args":{"lockCamera":false,"mode":"Auto","target":null},"event":"OnChangeCameraMode"})",
            R"({"args":{},"event":"OnCourseClear"})", R"({"args":{},"event":"OnAimStart"})",
            R"({"args":{},"event":"OnAimEnd"})",
            R"({"args":{"direction":[0.5,-0.25,0.0],"force":12.5},"event":"OnLaunch"})",
            R"({"args":{},"event":"OnReadyToLaunch"})", R"({"args":{},"event":"OnStartedMoving"})",
            R"({"args":{"duration":0.5,"strength":20.0},"event":"OnScreenShake"})",
            R"({"args":{"team":"AI","turn":3},"event":"OnTurnStart"})",
            R"({"args":{"count":2},"event":"OnPhotonCollected"})",
            R"({"args":{"count":7},"event":"OnStarCountChanged"})",
            R"({"args":{"dialog":"CourseClear"},"event":"OnModalDialogOpened"})",
            R"({"args":{},"event":"OnUndoLastMove"})"}));
}

TEST(EventHubSceneTest, ACourseLeavesNoSubscriberInTheHubWhenItsSceneIsReplaced) {
    testing_support::TempDataFolder data;  // the course records itself as the last played
    testing_support::TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1");
    t.Frames(5);
    // Proves that the course did subscribe, so the zero counts for these two events at the end
    // mean that something was removed.
    EXPECT_GT(GlobalEvents::OnTurnStart.subscriberCount(), 0u);
    EXPECT_GT(GlobalEvents::OnUndoLastMove.subscriberCount(), 0u);
    // The request is followed by one frame, and by the end of that frame the old scene's
    // subscribers must be gone.
    engine::Scenes(t.world).LoadScene("Scene-A");
    t.Frames(1);
    EXPECT_EQ(GlobalEvents::OnChangeCameraMode.subscriberCount(), 0u);
    EXPECT_EQ(GlobalEvents::OnScreenShake.subscriberCount(), 0u);
    EXPECT_EQ(GlobalEvents::OnTurnStart.subscriberCount(), 0u);
    EXPECT_EQ(GlobalEvents::OnCourseClear.subscriberCount(), 0u);
    EXPECT_EQ(GlobalEvents::OnUndoLastMove.subscriberCount(), 0u);
}

}  // namespace
