// The pull of gravity sources on free bodies, the rest rule, the damping and the sleep on a
// touched planet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/gravity_source.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;
using game::AffectedByGravity;
using game::GravitySource;

// Checks the pull, rest, spin and sleep rules by stepping small worlds and comparing velocities
// with values worked out by hand. Tests place sources and a body through the fixture, take a step
// that starts the components, then set a velocity and step again to measure one rule at a time.
// Expected pulls use source mass * 17 / (distance squared + 0.01), times this step length in
// seconds, which must match the step the test world takes.
constexpr float kStep = 0.02f;

class GravityTest : public ::testing::Test {
protected:
    GravitySource& Source(const std::string& name, Vec2 position, const json& fields, float radius = 0) {
        // An array, so that the optional collider can be appended to it.
        json components = {With({{"type", "GravitySource"}, {"Mass", 2}, {"MaxRange", 10}}, fields)};
        // Without a radius the source has no collider, so a body can be near it but never touch
        // it.
        if (radius > 0) components.push_back(Circle(radius));
        return *t.Build(Object(name, position, components)).GetComponent<GravitySource>();
    }
    AffectedByGravity& Body(Vec2 position, float radius = 0.5f) {
        return *t.Build(
                     Object("Body", position, {Rigidbody(), Circle(radius), {{"type", "AffectedByGravity"}}}))
                    .GetComponent<AffectedByGravity>();
    }
    static engine::Rigidbody2D& RigidbodyOf(AffectedByGravity& body) {
        return *body.GetComponent<engine::Rigidbody2D>();
    }
    testing_support::TestWorld t;
};

struct RangeCase {
    const char* name;
    float distance;
    float minRange;
    bool held;    // the source is the current one
    bool pulled;  // and pulls
};

class GravityRangeTest : public GravityTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GravityRangeTest, ASourcePullsWithinItsRangesAndHoldsWithinItsMaximum) {
    const RangeCase& c = GetParam();
    auto& source = Source("Planet", {c.distance, 0}, {{"MinRange", c.minRange}});
    auto& body = Body({0, 0}, 0.1f);
    t.Steps(1);
    EXPECT_EQ(body.CurrentGravitySource(), c.held ? &source : nullptr);
    // At distance 10 this is 34 / 100.01 * 0.02, about 0.0068; at distance 5 it is about 0.0272.
    float expected = c.pulled ? 2 * 17 / (c.distance * c.distance + 0.01f) * kStep : 0;
    EXPECT_NEAR(RigidbodyOf(body).velocity().x, expected, 1e-6f);
}

// The maximum of 10 is inclusive. Below the minimum range, at 5 with a minimum of 6, the source
// still counts as current but does not pull.
INSTANTIATE_TEST_SUITE_P(Cases, GravityRangeTest,
                         ::testing::Values(RangeCase{"AtMaxRange", 10, 0, true, true},
                                           RangeCase{"JustBeyondMaxRange", 10.001f, 0, false, false},
                                           RangeCase{"InsideMinRange", 5, 6, true, false},
                                           RangeCase{"BetweenTheRanges", 5, 4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityTest, ABodyAtANaNPositionIsInNoSourcesRange) {
    auto& source = Source("Planet", {3, 0}, {});
    auto& body = Body({0, 0}, 0.1f);
    t.Steps(1);
    // Shows the source was held before the move, so the null below means it was let go.
    ASSERT_EQ(body.CurrentGravitySource(), &source);
    // Every ordered comparison with NaN is false, so a range check that only skips sources beyond
    // the maximum would let this position through.
    body.transform().SetPosition({NAN, NAN, 0});
    body.FixedUpdate();  // the body's own step alone: the physics would not take such a place
    EXPECT_EQ(body.CurrentGravitySource(), nullptr);
    // Restores a finite position so that nothing later works with the NaN.
    body.transform().SetPosition({0, 0, 0});
}

struct BadMass {
    const char* name;
    const char* type;
    float mass;
};

class GravityMassTest : public ::testing::TestWithParam<BadMass> {};

TEST_P(GravityMassTest, AMassThatCouldMakeAPullInfiniteOrVanishIsAContentError) {
    testing_support::TestWorld t;
    const BadMass& bad = GetParam();
    try {
        t.Build(Object("Thing", {0, 0}, {{{"type", bad.type}, {"Mass", bad.mass}}}));
        // Reached only when the build did not throw.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.pointer(), "/components/0/Mass");
        EXPECT_NE(e.problem().find("expected above 0 and at most 1000000"), std::string::npos) << e.what();
    }
}

// Covers both ends of the accepted range. 3e38 is near the largest float, so multiplying it by 17
// would overflow to infinity.
INSTANTIATE_TEST_SUITE_P(Masses, GravityMassTest,
                         ::testing::Values(BadMass{"HugeSource", "GravitySource", 3e38f},
                                           BadMass{"ZeroSource", "GravitySource", 0},
                                           BadMass{"NegativeBody", "AffectedByGravity", -1},
                                           BadMass{"HugeBody", "AffectedByGravity", 2e6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityTest, TheLastSourceInRangeHoldsTheBodyAndEveryOnePulls) {
    Source("Left", {-5, 0}, {});
    auto& right = Source("Right", {3, 0}, {});
    auto& body = Body({0, 0}, 0.1f);
    t.Steps(1);
    EXPECT_EQ(body.CurrentGravitySource(), &right);
    // Right pulls with 34 / 9.01 = 3.77 and Left against it with 34 / 25.01 = 1.36, leaving about
    // 2.41, or 0.048 of velocity after one step.
    float net = 2 * 17 / 9.01f - 2 * 17 / 25.01f;
    EXPECT_NEAR(RigidbodyOf(body).velocity().x, net * kStep, 1e-5f);
}

TEST_F(GravityTest, ABodyComesToRestOnThe38thSlowStepAndOneFastStepResetsIt) {
    auto& body = Body({0, 0});
    t.Steps(1);
    EXPECT_TRUE(body.IsStationary());  // a new body that does not move rests at once
    // 0.25 already counts as fast and ends the rest, while 0.24 below counts as slow. With no
    // source in the world nothing pulls on the body in between.
    RigidbodyOf(body).SetVelocity({0.25f, 0});
    t.Steps(1);
    EXPECT_FALSE(body.IsStationary());
    RigidbodyOf(body).SetVelocity({0.24f, 0});
    int restedAt = 0;
    // Stops at the first step at rest; a result of 0 would mean the body never rested within 40
    // steps.
    for (int step = 1; step <= 40 && !restedAt; ++step) {
        t.Steps(1);
        if (body.IsStationary()) restedAt = step;
    }
    EXPECT_EQ(restedAt, 38);
}

TEST_F(GravityTest, ABodyAtRestLosesAQuarterOfItsVelocityAndSpinEachStep) {
    auto& body = Body({0, 0});
    t.Steps(1);
    // Slow enough to stay at rest, so the resting damping applies: 0.2 becomes 0.15 and the spin
    // of 100 becomes 75.
    RigidbodyOf(body).SetVelocity({0.2f, 0});
    RigidbodyOf(body).SetAngularVelocity(100);
    t.Steps(1);
    EXPECT_NEAR(RigidbodyOf(body).velocity().x, 0.2f * 0.75f, 1e-6f);
    EXPECT_NEAR(RigidbodyOf(body).angularVelocity(), 100 * 0.75f, 1e-3f);
}

struct SpinCase {
    float speed;
    float spin;
    float after;  // the spin after one step, not at rest
};

class SlowSpinTest : public GravityTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SlowSpinTest, ASlowBodysSpinIsCutComparedSigned) {
    auto& body = Body({0, 0});
    t.Steps(1);
    // The first step leaves the body at rest, where the resting damping would hide the spin rule.
    // A fast step ends that, and the speeds set next are too high to rest again.
    RigidbodyOf(body).SetVelocity({0, 5});  // not at rest any more
    t.Steps(1);
    RigidbodyOf(body).SetVelocity({GetParam().speed, 0});
    RigidbodyOf(body).SetAngularVelocity(GetParam().spin);
    t.Steps(1);
    ASSERT_FALSE(body.IsStationary());
    EXPECT_NEAR(RigidbodyOf(body).angularVelocity(), GetParam().after, 1e-3f);
}

// The lowest spins are cut to 0.33 and the next ones to 0.75. The comparison ignores no sign, so
// -300 falls in the lowest band and becomes -99.
INSTANTIATE_TEST_SUITE_P(Spins, SlowSpinTest,
                         ::testing::Values(SpinCase{1, 0.2f, 0.2f * 0.33f}, SpinCase{1, 1, 0.75f},
                                           SpinCase{1, -300, -300 * 0.33f},  // any clockwise spin
                                           SpinCase{1, 3, 3},                // fast spin kept
                                           SpinCase{2.5f, 1, 1}));           // fast body kept

TEST_F(GravityTest, ABodyCloseToASourceItDoesNotTouchIsBrakedNotPulled) {
    // At this distance the pull would add 34 / 0.26 * 0.02, about 2.6, to x in one step. Instead x
    // stays 0 and the speed along y drops from 1 to 0.8.
    Source("Point", {0.5f, 0}, {});  // no collider to touch
    auto& body = Body({0, 0}, 0.1f);
    t.Steps(1);
    RigidbodyOf(body).SetVelocity({0, 1});
    t.Steps(1);
    EXPECT_NEAR(RigidbodyOf(body).velocity().x, 0, 1e-6f);
    EXPECT_NEAR(RigidbodyOf(body).velocity().y, 0.8f, 1e-6f);
}

TEST_F(GravityTest, ASlowBodyTouchingAPlanetSleepsAndLaterSourcesDoNotPullIt) {
    // Far's pull on the body would be 34 / 42.26, about 0.80, against the planet's 1.7 / 6.26,
    // about 0.27. Were Far still processed, it would win and lift the body. Build order matters:
    // the planet has to come first.
    auto& planet = Source("Planet", {0, 0}, {{"Mass", 0.1f}}, 2);
    Source("Far", {0, 9}, {});     // in range, after the planet
    auto& body = Body({0, 2.5f});  // resting on the planet's top
    t.Steps(2);
    EXPECT_EQ(body.CurrentGravitySource(), &planet);  // processing stopped at the planet
    EXPECT_TRUE(RigidbodyOf(body).IsSleeping());
    EXPECT_EQ(RigidbodyOf(body).velocity(), Vec2(0));
    t.Steps(20);
    EXPECT_TRUE(RigidbodyOf(body).IsSleeping());
    EXPECT_NEAR(RigidbodyOf(body).position().y, 2.5f, 0.01f);
}

TEST_F(GravityTest, AMovingBodyTouchingASourceIsPulledByAThirdOfTheForce) {
    // A frictionless block around the source; the body slides down its right face, where the
    // pull toward the centre has a part along the face.
    auto& planet = t.Build(
        Object("Planet", {0, 0},
               {{{"type", "GravitySource"}, {"Mass", 2}, {"MaxRange", 10}}, Box({2, 6}, {{"Friction", 0}})}));
    // The block's right face is at x = 1, so a circle of radius 0.5 centred at x = 1.5 just
    // touches it.
    auto& body =
        *t.Build(Object("Body", {1.5f, 2.5f},
                        {Rigidbody(), Circle(0.5f, {{"Friction", 0}}), {{"type", "AffectedByGravity"}}}))
             .GetComponent<AffectedByGravity>();
    t.Steps(1);  // the contact begins
    RigidbodyOf(body).SetVelocity({0, -1});
    // Read before the measured step, because the pull depends on where the body is when the step
    // begins.
    Vec2 d = Vec2(planet.transform().position()) - RigidbodyOf(body).position();
    float pull = 2 * 17 / (glm::dot(d, d) + 0.01f);
    t.Steps(1);
    // The face stops the x part of the pull, so only the y part shows. With d near (-1.5, -2.5)
    // the pull is about 4.0 and its y part about -3.4; 0.3 of that over one step gives a velocity
    // near -1.02.
    float alongFace = pull * d.y / glm::length(d);
    EXPECT_NEAR(RigidbodyOf(body).velocity().y, -1 + 0.3f * alongFace * kStep, 1e-3f);
    EXPECT_FALSE(RigidbodyOf(body).IsSleeping());
}

TEST_F(GravityTest, ABodyLeavingAPlanetIsPulledInFullAgain) {
    Source("Planet", {0, 0}, {}, 2);
    auto& body = Body({0, 2.5f});
    t.Steps(2);
    // The body has touched the planet by now, so this speed must carry it off the surface: five
    // steps at about 10 units per second lift it roughly one unit.
    RigidbodyOf(body).SetVelocity({0, 10});
    t.Steps(5);  // off the surface now
    float y = RigidbodyOf(body).position().y;
    Vec2 before = RigidbodyOf(body).velocity();
    t.Steps(1);
    float pull = 2 * 17 / (y * y + 0.01f);
    // The source is straight below, so the whole pull acts along y.
    EXPECT_NEAR(RigidbodyOf(body).velocity().y - before.y, -pull * kStep, 1e-4f);
}

TEST_F(GravityTest, ABouncyBodyPlacedOnAStronglyPullingPlanetRestsAtOnceButAFastOneBounces) {
    // A course's start: the comet (bounciness 0.3) on a forest planet (mass 36, bounciness
    // 0.15), whose pull adds over a unit per second each step near the surface.
    t.Build(Object("Planet", {0, 0},
                   {{{"type", "GravitySource"}, {"Mass", 36}, {"MaxRange", 14}},
                    Circle(2.6f, {{"Friction", 0.9f}, {"Bounciness", 0.15f}})}));
    // Starts exactly on the surface, at 2.6 + 0.5. There the pull adds 612 / 9.62 * 0.02, about
    // 1.27, each step, so a bounce returning just a fifth of it would pass the 0.25 that ends
    // rest.
    auto& body = *t.Build(Object("Comet", {0, 3.1f},
                                 {Rigidbody(),
                                  Circle(0.5f, {{"Friction", 0.7f}, {"Bounciness", 0.3f}}),
                                  {{"type", "AffectedByGravity"}}}))
                      .GetComponent<AffectedByGravity>();
    for (int step = 0; step < 60; ++step) {
        t.Steps(1);
        ASSERT_TRUE(body.IsStationary()) << "stirred at step " << step + 1;
    }
    // Thrown down at the surface from a little way up, it comes back up.
    body.transform().SetPosition({0, 4, 0});
    // The gap to the surface is 0.9 and each step covers at least 0.24, so the impact comes early
    // in the 25 steps.
    RigidbodyOf(body).SetVelocity({0, -12});
    float highest = 0;
    for (int step = 0; step < 25; ++step) {
        t.Steps(1);
        // Keeps the peak, since the strong pull soon takes the upward speed away again. Without a
        // rebound it would stay 0.
        highest = std::max(highest, RigidbodyOf(body).velocity().y);
    }
    EXPECT_GT(highest, 2) << "a fast impact still bounces";
}

}  // namespace
