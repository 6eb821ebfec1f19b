// The same scene and the same inputs give the same trajectories, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;

// Balls launched among two planets inside a walled box, bumping into each other, settling.
std::vector<engine::Vec3> Trajectories() {
    // Builds a fresh world on each call, so one run leaves no bodies or contacts for the next.
    testing_support::TestWorld t;
    t.Build(Object(
        "Wall", {0, 0},
        {{{"type", "EdgeCollider2D"}, {"Points", {{-12, -8}, {12, -8}, {12, 8}, {-12, 8}, {-12, -8}}}}}));
    // The first point is repeated at the end, which closes the outline.
    for (auto [x, y] : {std::pair{-5.0f, 0.0f}, std::pair{5.0f, 2.0f}})
        t.Build(Object(
            "Planet", {x, y},
            {Circle(1.5f, {{"Friction", 0.6f}}), {{"type", "GravitySource"}, {"Mass", 8}, {"MaxRange", 9}}}));
    std::vector<engine::Rigidbody2D*> balls;
    // Starts from (-9, 6) to (8.5, 4), 3.5 apart in x, so balls of radius 0.4 do not overlap.
    for (int i = 0; i < 6; ++i) {
        auto& ball =
            t.Build(Object("Ball", {-9.0f + 3.5f * static_cast<float>(i), 6.0f - static_cast<float>(i % 3)},
                           {Rigidbody({{"LinearDamping", 0.1f}}),
                            Circle(0.4f, {{"Bounciness", 0.3f}}),
                            {{"type", "AffectedByGravity"}}}));
        balls.push_back(ball.GetComponent<engine::Rigidbody2D>());
    }
    std::vector<engine::Vec3> samples;
    for (int step = 0; step < 400; ++step) {
        // Steps 0, 100, 200 and 300 kick balls 0 to 3; the last two get no impulse.
        if (step % 100 == 0) balls[static_cast<size_t>(step / 100)]->AddImpulse({9, -4});
        t.Steps(1);
        // Position fills x and y, rotation fills z. Sample i belongs to step i / 6 and ball i % 6.
        for (auto* ball : balls)
            samples.push_back({ball->position(), ball->rotation()});
    }
    return samples;
}

TEST(DeterminismTest, TheSameSceneAndInputsGiveBitIdenticalTrajectories) {
    std::vector<engine::Vec3> first = Trajectories();
    std::vector<engine::Vec3> second = Trajectories();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, because == would take 0.0 and -0.0 as equal and a NaN as different from
    // itself.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(engine::Vec3)), 0) << "sample " << i;
}

}  // namespace
