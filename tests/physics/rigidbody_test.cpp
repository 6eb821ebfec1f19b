// Bodies: placement kept in step with the transform both ways, forces and impulses, the
// authored mass, degrees, sleep and the simulated flag.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

// Seconds in one physics step, so 50 steps make one second. The expected values below hold only
// while this equals the step the test world uses.
constexpr float kStep = 0.02f;

class RigidbodyTest : public ::testing::Test {
protected:
    // Builds a circle with a body whose fields can be overridden, and returns the body. The object
    // stays in the world until the test ends, so several balls in one test can meet.
    engine::Rigidbody2D& Ball(Vec2 position, const json& body = json::object(), float radius = 0.5f) {
        auto& o = t.Build(Object("Ball", position, {Rigidbody(body), Circle(radius)}));
        return *o.GetComponent<engine::Rigidbody2D>();
    }
    testing_support::TestWorld t;
};

TEST_F(RigidbodyTest, TheBodyWritesItsPlacementToTheTransformEachStep) {
    auto& body = Ball({1, 2});
    body.SetVelocity({3, 0});
    body.SetAngularVelocity(90);
    t.Steps(50);  // one second
    EXPECT_NEAR(body.position().x, 4, 1e-4f);
    EXPECT_EQ(Vec2(body.transform().position()), body.position());
    EXPECT_NEAR(body.rotation(), 90, 1e-3f);  // degrees, counter-clockwise
    EXPECT_NEAR(body.transform().zAngle(), 90, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    auto& body = Ball({0, 0});
    body.SetVelocity({1, 0});
    t.Steps(1);
    body.transform().SetPosition({10, 5, 0});
    body.transform().SetZAngle(30);
    t.Steps(1);
    // The step starts from the new place and still applies the old velocity: 10 + 1 * 0.02 =
    // 10.02.
    EXPECT_NEAR(body.position().x, 10 + kStep, 1e-5f);
    EXPECT_NEAR(body.position().y, 5, 1e-5f);
    EXPECT_NEAR(body.rotation(), 30, 1e-4f);
    EXPECT_EQ(body.velocity(), Vec2(1, 0));
}

TEST_F(RigidbodyTest, AForceActsOverTheNextStepAndAnImpulseAtOnceByTheAuthoredMass) {
    // Two sizes of the same authored mass answer alike: the shapes do not weigh.
    for (float radius : {0.25f, 2.0f}) {
        // The first ball is still there when the second is built. Placing them at 2.5 and 20 keeps
        // radii of 0.25 and 2 well apart.
        auto& body = Ball({radius * 10, 0}, {{"Mass", 2}}, radius);
        body.AddImpulse({4, 0});
        // 4 / 2 = 2, with no step in between.
        EXPECT_EQ(body.velocity(), Vec2(2, 0));
        body.AddForce({0, 10});
        EXPECT_EQ(body.velocity().y, 0);  // not yet
        t.Steps(1);
        // 10 / 2 * 0.02 = 0.1. The same value after another step shows that the force is not
        // applied twice.
        EXPECT_NEAR(body.velocity().y, 10 / 2.0f * kStep, 1e-6f);
        t.Steps(1);  // the force was used up
        EXPECT_NEAR(body.velocity().y, 10 / 2.0f * kStep, 1e-6f);
    }
}

TEST_F(RigidbodyTest, ATorqueTurnsInDegreeUnitsOverTheNextStep) {
    auto& body = Ball({0, 0});
    // The expected spin is 100 / 0.125 * 0.02 = 16 degrees per second.
    body.AddTorque(100);
    t.Steps(1);
    // A solid disc of mass 1 and radius 0.5: inertia 0.125.
    EXPECT_NEAR(body.angularVelocity(), 100 / 0.125f * kStep, 1e-2f);
}

TEST_F(RigidbodyTest, ASleepingBodyStaysUntilWokenOrPushed) {
    auto& body = Ball({0, 0});
    body.SetVelocity({1, 0});
    // Sleep has to follow SetVelocity here, as the check is that falling asleep clears the
    // velocity.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity(), Vec2(0));
    t.Steps(5);
    EXPECT_EQ(body.position(), Vec2(0, 0));
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    // Put to sleep again so that the force alone can be what wakes it.
    body.Sleep();
    body.AddForce({1, 0});
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, ABodyOutOfTheSimulationNeitherMovesNorTouchesAnything) {
    auto& wall = t.Build(Object("Wall", {2, 0}, {Box({1, 4})}));
    auto& body = Ball({0, 0});
    body.SetVelocity({5, 0});
    body.SetSimulated(false);
    // At 5 units per second these 25 steps would carry a simulated body 2.5 units.
    t.Steps(25);
    EXPECT_EQ(body.position(), Vec2(0, 0));
    body.SetSimulated(true);
    t.Steps(50);
    // The wall's near face is at 2 - 0.5 = 1.5. Free flight for 50 steps would end at 5, beyond
    // the wall.
    EXPECT_LT(body.position().x, wall.transform().position().x - 0.5f);  // stopped by the wall
}

TEST_F(RigidbodyTest, AKinematicBodyMovesByItsVelocityOnlyAndIsNotPushed) {
    auto& mover = Ball({0, 0});
    mover.SetKinematic(true);
    EXPECT_TRUE(mover.isKinematic());
    mover.SetVelocity({1, 0});
    auto& ball = t.Build(Object("Hitter", {3, 0}, {Rigidbody(), Circle(0.5f)}));
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({-10, 0});
    // On a dynamic body of mass 1 this would change the velocity by 1000 * 0.02 = 20 in one step.
    // The mover must still end at x = 1, one second at speed 1, despite the force and the hitter.
    mover.AddForce({-1000, 0});
    t.Steps(50);
    EXPECT_NEAR(mover.position().x, 1, 1e-4f);
    EXPECT_NEAR(mover.position().y, 0, 1e-6f);
}

}  // namespace
