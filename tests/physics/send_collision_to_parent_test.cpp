// A child with a body of its own forwards its contact begins, or its trigger entries, to its
// parent's components.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;

// Sits on the parent, which has neither a body nor a collider, so what it counts has been passed
// on by the child.
class HitCounter : public engine::Component {
public:
    int contacts = 0;
    int entries = 0;
    void OnCollisionEnter(const engine::Collision2D&) override { ++contacts; }
    void OnTriggerEnter(engine::Collider2D&) override { ++entries; }
};
// Registers the class so that the description below can name it as a component type.
ENGINE_COMPONENT(HitCounter);

struct Forwarding {
    // Decides which kind of notification the physics raises for the child's box.
    bool childIsTrigger;
    // Decides which kind the forwarder passes on, independently of the box.
    bool forwarderIsTrigger;
    int contacts;  // heard by the parent
    int entries;
};

class SendCollisionToParentTest : public ::testing::TestWithParam<Forwarding> {};

TEST_P(SendCollisionToParentTest, ForwardsOnlyItsOwnKindOfNotification) {
    const Forwarding& f = GetParam();
    testing_support::TestWorld t;
    auto& button =
        t.Build(Object("PushButton", {0, 0}, {{{"type", "HitCounter"}}},
                       {Object("Button", {0, 0},
                               {Rigidbody({{"BodyType", "Kinematic"}}),
                                Box({2, 0.5f}, {{"IsTrigger", f.childIsTrigger}}),
                                {{"type", "SendCollisionToParent"}, {"IsTrigger", f.forwarderIsTrigger}}})}));
    // The gap is 2 - 0.25 - 0.5 = 1.25, crossed at 5 units per second in 0.25 seconds, well within
    // the 50 steps.
    t.Build(Object("Ball", {0, 2}, {Rigidbody(), Circle(0.5f)}))
        .GetComponent<engine::Rigidbody2D>()
        ->SetVelocity({0, -5});
    t.Steps(50);
    auto* counter = button.GetComponent<HitCounter>();
    EXPECT_EQ(counter->contacts, f.contacts);
    EXPECT_EQ(counter->entries, f.entries);
}

// One notification arrives when the two flags agree, of the kind they name. When they differ,
// neither count moves.
INSTANTIATE_TEST_SUITE_P(Kinds, SendCollisionToParentTest,
                         ::testing::Values(Forwarding{false, false, 1, 0}, Forwarding{false, true, 0, 0},
                                           Forwarding{true, true, 0, 1}, Forwarding{true, false, 0, 0}));

}  // namespace
