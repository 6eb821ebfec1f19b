// The collectibles indicator: an icon per candy, timed ones first as made and last once
// sorted, collected ones regrouped behind the rest; the suitcase's icon full exactly while the
// comet carries it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/hud/collectibles_indicator.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;
using IconList = std::vector<std::string>;

json Candy(const char* name, int timeLimit) {
    return {
        {"name", name}, {"tag", "Photon"}, {"components", {{{"type", "Candy"}, {"TimeLimit", timeLimit}}}}};
}

class CollectiblesIndicatorTest : public ::testing::Test {
protected:
    void Load(const char* secondStar, json objects) {
        objects.push_back({{"name", "Course"},
                           {"components", {{{"type", "CourseProperties"}, {"SecondStar", secondStar}}}}});
        objects.push_back({{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}});
        objects.push_back({{"name", "Icons"},
                           {"components",
                            {{{"type", "CollectiblesIndicator"},
                              {"CandyPrefab", "templates/hud/collectible_candy.json"},
                              {"IceCreamPrefab", "templates/hud/collectible_icecream.json"},
                              {"SuitcasePrefab", "templates/hud/collectible_suitcase.json"}}}}});
        engine::Scenes(t.world).LoadSceneNow("Scene-Icons", {{"objects", objects}}, "icons.json");
        for (auto& o : objects)
            named[o["name"]] = t.world.Find(o["name"].get<std::string>());
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        t.Frames(1);
    }
    // Each icon in child order: "candy" or "ice", with "+" when full.
    std::vector<std::string> Icons() {
        std::vector<std::string> out;
        for (engine::Transform* child : named.at("Icons")->transform().children()) {
            const std::string& art = child->gameObject().GetComponent<engine::Image>()->Art->path;
            std::string icon = art.find("icecream") != std::string::npos ? "ice" : "candy";
            if (child->gameObject().GetComponent<engine::Animator>()->GetBool("IsFull")) icon += "+";
            out.push_back(icon);
        }
        return out;
    }
    void Collect(const char* candy) {
        named.at(candy)->SetActive(false);
        state->Collectibles += 1;
        game::GlobalEvents::BroadcastPhotonCollectedEvent(state->Collectibles);
        t.Frames(1);
    }

    testing_support::TestWorld t;
    game::InGameStateManager* state = nullptr;
    std::map<std::string, engine::GameObject*> named;
};

TEST_F(CollectiblesIndicatorTest, TimedCandyIsMadeFirstAndSortedLast) {
    Load("Candy", {Candy("Plain 1", 0), Candy("Timed 3", 3), Candy("Plain 2", 0), Candy("Timed 5", 5)});
    // Made in the order timed 5, timed 3, plain 1, plain 2; each then moved to the front.
    EXPECT_EQ(Icons(), (IconList{"candy", "candy", "ice", "ice"}));

    Collect("Timed 3");
    EXPECT_EQ(Icons(), (IconList{"candy", "candy", "ice", "ice+"}));
    Collect("Plain 1");
    // Unfilled (plain 2, timed 5) first, then the filled ones, the latest first.
    EXPECT_EQ(Icons(), (IconList{"candy", "ice", "candy+", "ice+"}));
    // A filled icon keeps its place and its time.
    game::GlobalEvents::BroadcastPhotonCollectedEvent(state->Collectibles);
    t.Frames(1);
    EXPECT_EQ(Icons(), (IconList{"candy", "ice", "candy+", "ice+"}));
}

TEST_F(CollectiblesIndicatorTest, TheSuitcaseIconIsFullWhileTheCometCarriesIt) {
    Load("Luggage", {{{"name", "Suitcase"}, {"tag", "Suitcase"}}});
    ASSERT_EQ(named.at("Icons")->transform().children().size(), 1u);
    auto* icon = named.at("Icons")->transform().children()[0]->gameObject().GetComponent<engine::Animator>();
    EXPECT_FALSE(icon->GetBool("IsFull"));
    for (bool carrying : {true, false, true}) {
        state->IsCarryingSuitcase = carrying;
        t.Frames(1);
        EXPECT_EQ(icon->GetBool("IsFull"), carrying);
    }
}

}  // namespace
