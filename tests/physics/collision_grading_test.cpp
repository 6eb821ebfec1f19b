// Physics objects grade contacts by the relative speed of the impact and trigger entries by
// their own body's speed, and publish them on their own events.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/static_object.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using game::CollisionStrength;
using game::PhysicsObject;

// Checks how impact speeds turn into collision strengths, first as plain numbers and then in a
// running world. Two parameterised suites share the speed and strength pairs below and call the
// static grading functions directly, with no world involved. The publishing tests build a block, a
// trigger area and a ball, attach a listener to each, launch the ball and then read what the
// listeners recorded.
struct Grade {
    float speed;
    CollisionStrength strength;
};

class ContactGradeTest : public ::testing::TestWithParam<Grade> {};

TEST_P(ContactGradeTest, GradesByRelativeSpeed) {
    EXPECT_EQ(PhysicsObject::GradeContact(GetParam().speed), GetParam().strength);
}

// Each limit is tried just below and exactly on it. A contact at exactly 0.5, 16 or 30 already
// gets the higher grade.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ContactGradeTest,
    ::testing::Values(Grade{0.49f, CollisionStrength::None}, Grade{0.5f, CollisionStrength::Soft},
                      Grade{15.99f, CollisionStrength::Soft}, Grade{16, CollisionStrength::Normal},
                      Grade{29.99f, CollisionStrength::Normal}, Grade{30, CollisionStrength::Hard}));

class TriggerGradeTest : public ::testing::TestWithParam<Grade> {};

TEST_P(TriggerGradeTest, GradesByTheBodysSpeed) {
    EXPECT_EQ(PhysicsObject::GradeTriggerEntry(GetParam().speed), GetParam().strength);
}

// The lowest limit differs from that of contacts: exactly 0.5 is still None here and 0.51 is Soft,
// while 16 and 30 belong to the higher grade as before.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, TriggerGradeTest,
    ::testing::Values(Grade{0.5f, CollisionStrength::None}, Grade{0.51f, CollisionStrength::Soft},
                      Grade{15.99f, CollisionStrength::Soft}, Grade{16, CollisionStrength::Normal},
                      Grade{29.99f, CollisionStrength::Normal}, Grade{30, CollisionStrength::Hard}));

// Hears a physics object's events.
class Listener {
public:
    std::vector<CollisionStrength> contacts;
    std::vector<std::pair<engine::Collider2D*, CollisionStrength>> entries;
    void PhysicsObject_OnCollision(const engine::Collision2D&, CollisionStrength s) { contacts.push_back(s); }
    // Keeps the collider's address, so a test can tell by pointer which collider was entered.
    void PhysicsObject_OnTriggerCollision(engine::Collider2D& other, CollisionStrength s) {
        entries.push_back({&other, s});
    }
    // Subscribes this object by address, so a listener must not move afterwards; the fixture's
    // fixed array keeps it in place.
    void Listen(PhysicsObject& o) {
        o.OnCollision.Subscribe(this, &Listener::PhysicsObject_OnCollision);
        o.OnTriggerCollision.Subscribe(this, &Listener::PhysicsObject_OnTriggerCollision);
    }
};

class PublishingTest : public ::testing::Test {
protected:
    // A free ball 2 units left of a static block and a trigger area on its way, flying right.
    void SetUp() override {
        // The block's left face is at x = 2.5, so the ball, of radius 0.5, touches it with its
        // centre at x = 2, after crossing the area around x = 0.
        block = &t.Build(Object("Block", {3, 0}, {Box({1, 4}), {{"type", "StaticObject"}}}));
        area = &t.Build(
            Object("Area", {0, 0}, {Box({0.5f, 4}, {{"IsTrigger", true}}), {{"type", "StaticObject"}}}));
        ball =
            &t.Build(Object("Ball", {-2, 0}, {Rigidbody(), Circle(0.5f), {{"type", "AffectedByGravity"}}}));
        // The order of this list sets the listener indexes the tests use: 0 block, 1 area, 2 ball.
        for (size_t i = 0; engine::GameObject * o : {block, area, ball})
            listeners[i++].Listen(*o->GetComponent<PhysicsObject>());
    }
    void Fly(float speed) {
        t.Steps(1);  // starts the components
        // Set after the first step, so the components have started before the ball moves.
        ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({speed, 0});
        t.Steps(60);
    }
    testing_support::TestWorld t;
    engine::GameObject *block, *area, *ball;
    std::array<Listener, 3> listeners;  // block, area, ball
};

TEST_F(PublishingTest, BothSidesPublishTheContactWithItsStrength) {
    Fly(20);
    // Comparing the whole vector also proves the contact was published just once. The block stands
    // still, so the relative speed is the ball's 20, between 16 and 30.
    EXPECT_EQ(listeners[0].contacts, std::vector{CollisionStrength::Normal});
    EXPECT_EQ(listeners[2].contacts, std::vector{CollisionStrength::Normal});
}

TEST_F(PublishingTest, OnlyAnObjectWithABodyPublishesItsTriggerEntries) {
    Fly(20);
    auto* areaCollider = area->GetComponent<engine::Collider2D>();
    ASSERT_EQ(listeners[2].entries.size(), 1u);
    EXPECT_EQ(listeners[2].entries[0], std::make_pair(areaCollider, CollisionStrength::Normal));
    EXPECT_TRUE(listeners[1].entries.empty());  // a static object has no body
}

TEST_F(PublishingTest, TriggerAreasUsedByAnEffectorAreIgnored) {
    // Removes the fixture's own area before the flight, since its entry would also land in the
    // ball's list.
    t.world.Destroy(*area);
    t.world.RunEndOfFrame();
    t.Build(Object("Field", {0, 0}, {Box({0.5f, 4}, {{"IsTrigger", true}, {"UsedByEffector", true}})}));
    Fly(20);
    EXPECT_TRUE(listeners[2].entries.empty());
    // Hitting the block shows that the ball did fly through the field, so the empty list above
    // means something.
    EXPECT_EQ(listeners[2].contacts.size(), 1u);
}

}  // namespace
