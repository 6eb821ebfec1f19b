// The showcase's beacon cycles through its animation states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "support/test_world.hpp"

namespace {

// Runs the showcase scene for 300 frames and checks the exact order in which the beacon's animator
// enters its states, including the return to the first.
TEST(ShowcaseAnimTest, TheBeaconCyclesItsStates) {
    testing_support::TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Showcase");
    auto* beacon = t.world.Find("Beacon")->GetComponent<engine::Animator>();
    std::vector<std::string> visited;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        t.Frames(1);
        std::string state(beacon->currentState());
        // Recording only changes keeps the list independent of how many frames each state lasts.
        if (visited.empty() || visited.back() != state) visited.push_back(state);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Idle", "Pulse", "Spin", "Idle"}));
}

}  // namespace
