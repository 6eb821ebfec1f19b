// Scoped subscriptions: a handle kept by a component ends the subscription when the component
// is destroyed, may be replaced or reset, and never touches an event that is gone first.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/event.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

class Counter : public engine::Component {
public:
    engine::Event<int>* event = nullptr;
    engine::Subscription subscription;
    int calls = 0;
    void Start() override { subscription = event->SubscribeScoped(this, &Counter::Count); }
    void Count(int n) { calls += n; }
};

TEST(SubscriptionTest, AComponentsSubscriptionBeginsWhenItStartsAndEndsWhenItIsDestroyed) {
    TestWorld t;
    engine::Event<int> event;
    Counter& counter = t.world.CreateObject("Counter").AddComponent<Counter>();
    counter.event = &event;
    EXPECT_EQ(event.subscriberCount(), 0u);
    t.Frames(1);
    EXPECT_EQ(event.subscriberCount(), 1u);
    event.Broadcast(2);
    EXPECT_EQ(counter.calls, 2);

    t.world.Destroy(counter.gameObject());
    t.Frames(1);
    EXPECT_EQ(event.subscriberCount(), 0u);  // gone with the component, not left for later
}

TEST(SubscriptionTest, AReplacedHandleLeavesOneSubscriptionAndAResetOneNone) {
    engine::Event<int> event;
    auto target = std::make_unique<Counter>();
    engine::Subscription s = event.SubscribeScoped(target.get(), &Counter::Count);
    s = event.SubscribeScoped(target.get(), &Counter::Count);
    EXPECT_EQ(event.subscriberCount(), 1u);
    event.Broadcast(1);
    EXPECT_EQ(target->calls, 1);

    engine::Subscription moved = std::move(s);
    EXPECT_FALSE(s);
    EXPECT_EQ(event.subscriberCount(), 1u);
    moved.reset();
    EXPECT_EQ(event.subscriberCount(), 0u);
    moved.reset();  // an ended subscription ends nothing more
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(SubscriptionTest, AHandleOutlivingItsEventDoesNotTouchIt) {
    auto target = std::make_unique<Counter>();
    engine::Subscription s;
    {
        engine::Event<int> event;  // an event of an object destroyed before its subscriber
        s = event.SubscribeScoped(target.get(), &Counter::Count);
    }
    s.reset();  // would be a use after free if it reached the event
    SUCCEED();
}

}  // namespace
