// Orbiters circle their gravity source, snapping to its range when close to it, until hit.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/orbiter.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;

const json kOrbiter = {{"type", "Orbiter"}, {"ObjectToOrbit", {{"ref", "planet"}}}, {"OrbitingVelocity", 2}};

json Satellite(float distance, const json& orbiter, const char* bodyType = "Kinematic") {
    return Object("Satellite", {1 + distance, 1},
                  {Rigidbody({{"BodyType", bodyType}}), Circle(0.3f), orbiter});
}

// A planet at (1, 1) of range 10 and the satellite, built together so that it can refer to it.
engine::GameObject& Orbiting(testing_support::TestWorld& t, json satellite) {
    json planet = Object("Planet", {1, 1}, {{{"type", "GravitySource"}, {"MaxRange", 10}}});
    planet["id"] = "planet";
    auto& pair = t.Build({{"name", "Pair"}, {"children", {planet, std::move(satellite)}}});
    return pair.transform().Find("Satellite")->gameObject();
}

struct Orbit {
    float distance;
    float radius;
};

class OrbitRadiusTest : public ::testing::TestWithParam<Orbit> {};

TEST_P(OrbitRadiusTest, AnOrbitCloseToTheSourcesRangeIsPutOnIt) {
    testing_support::TestWorld t;
    auto& satellite = Orbiting(t, Satellite(GetParam().distance, kOrbiter));
    t.Seconds(1);
    float radius = glm::distance(satellite.transform().position(), engine::Vec3(1, 1, 0));
    EXPECT_NEAR(radius, GetParam().radius, 1e-4f);
    // 2 units per second along the orbit.
    float angle = std::atan2(satellite.transform().position().y - 1, satellite.transform().position().x - 1);
    EXPECT_NEAR(angle, 2 / GetParam().radius * static_cast<float>(t.world.time().time()), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, OrbitRadiusTest,
                         ::testing::Values(Orbit{9.7f, 10}, Orbit{10.4f, 10}, Orbit{9.4f, 9.4f},
                                           Orbit{5, 5}));

TEST(OrbiterTest, WithoutASourceItDisablesItselfAndLeavesTheObjectAlone) {
    testing_support::TestWorld t;
    auto& satellite = t.Build(Satellite(5, {{"type", "Orbiter"}, {"OrbitingVelocity", 2}}));
    t.Frames(10);
    EXPECT_FALSE(satellite.GetComponent<game::Orbiter>()->enabled());
    EXPECT_EQ(satellite.transform().position(), engine::Vec3(6, 1, 0));
}

TEST(OrbiterTest, AHitEndsTheOrbitForGood) {
    testing_support::TestWorld t;
    auto& satellite = Orbiting(t, Satellite(5, kOrbiter, "Dynamic"));
    auto* rock =
        t.Build(Object("Rock", {6, 4}, {Rigidbody(), Circle(0.3f)})).GetComponent<engine::Rigidbody2D>();
    rock->SetVelocity({0, -10});  // meets the satellite coming up its orbit
    t.Seconds(0.5);
    // Both come to a stop after the hit; the orbiter no longer carries the satellite along.
    auto* body = satellite.GetComponent<engine::Rigidbody2D>();
    ASSERT_GT(glm::length(body->velocity()), 0.1f);  // it was hit
    for (auto* b : {body, rock})
        b->SetVelocity({0, 0});
    engine::Vec3 left = satellite.transform().position();
    t.Seconds(1);
    EXPECT_EQ(satellite.transform().position(), left);  // no longer carried along
}

}  // namespace
