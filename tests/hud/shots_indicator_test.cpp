// The shot counter: the par on its star from the course's start, the shot number at every
// player turn with a ping, and the opponent's turns passed over.

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/core/event_manager.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;
using game::Team;
using nlohmann::json;

// Builds a two-digit display. The tens slot comes before the ones slot, because the digits are
// filled in the order of the children.
json Digits(const char* name, json extra = json::object()) {
    json number = {{"type", "SvgNumber"}, {"Resize", true}};
    // Fields in extra are added to the component and replace those of the same name.
    number.update(extra);
    return {{"name", name},
            {"components", {number}},
            {"children",
             {{{"name", "Tens"}, {"components", {{{"type", "Image"}}}}},
              {{"name", "Ones"}, {"components", {{{"type", "Image"}}}}}}}};
}

// The counter is built by hand with the names the tests search for: "Number" for the shot and
// "PAR" under "Star" for the par. A par of 14 fills both slots with different digits, so swapped
// ones would be noticed.
json Course() {
    json indicator = {
        {"name", "Shots"},
        {"components",
         {{{"type", "ShotsIndicator"}},
          {{"type", "Animator"}, {"Controller", "anim/hud/ping.json"}, {"UpdateMode", "UnscaledTime"}}}},
        {"children", {Digits("Number", {{"Value", 1}}), {{"name", "Star"}, {"children", {Digits("PAR")}}}}}};
    return {{"objects",
             {{{"name", "Course"}, {"components", {{{"type", "CourseProperties"}, {"PAR", 14}}}}},
              {{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}},
              indicator}}};
}

class ShotsIndicatorTest : public ::testing::Test {
protected:
    ShotsIndicatorTest() {
        // The scene is passed as JSON, so no file is needed. The frame after it runs before any
        // test reads the digits.
        engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", Course(), "course.json");
        t.Frames(1);
    }
    // Reads the slots in child order, where an image's frame is the digit it shows. The par of 14
    // therefore reads as {1, 4}.
    std::vector<int> Shown(const char* number) {
        std::vector<int> digits;
        for (engine::Transform* slot : t.world.Find(number)->transform().children())
            digits.push_back(slot->gameObject().GetComponent<engine::Image>()->Frame);
        return digits;
    }
    engine::Animator& Animator() { return *t.world.Find("Shots")->GetComponent<engine::Animator>(); }
    testing_support::TestWorld t;
};

TEST_F(ShotsIndicatorTest, ShowsTheParAndTheFirstShotFromTheStart) {
    EXPECT_EQ(Shown("PAR"), (std::vector<int>{1, 4}));
    EXPECT_EQ(Shown("Number"), (std::vector<int>{0, 1}));
}

TEST_F(ShotsIndicatorTest, ShowsEachPlayerTurnWithAPingAndPassesOverTheOpponents) {
    // The opponent's turn carries the number 2, so a counter that followed it would show {0, 2}
    // instead of staying at {0, 1}.
    GlobalEvents::BroadcastTurnStartEvent(2, Team::AI);
    t.Frames(1);
    EXPECT_EQ(Shown("Number"), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Animator().IsInState("Ping"));
    // No frame runs after this broadcast, so both the digits and the ping's state must change
    // within the event itself.
    GlobalEvents::BroadcastTurnStartEvent(12, Team::Player);
    EXPECT_EQ(Shown("Number"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Animator().IsInState("Ping"));
}

}  // namespace
