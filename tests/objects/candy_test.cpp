// Candy: collected by the comet or a knocked body, counted one by one with an event each, and
// a timed candy aged by the player's turns only, showing its time left and going after it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/objects/candy.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;
using game::Team;
using nlohmann::json;

// Listed in the order a timed candy goes through them, which makes an index here the age that
// ShownSprite reports and spriteByTurn expects: 0 is the freshest, 3 the last before the candy
// goes.
const std::vector<std::string> kSprites = {"art/objects/icecream_0.svg", "art/objects/icecream_1.svg",
                                           "art/objects/icecream_2.svg", "art/objects/icecream_3.svg"};

// Places the real candy template on the x axis and overrides its limit and sprites, so the
// expected indices do not depend on the template's own list. A limit of 0 means the candy never
// ages.
json CandyAt(const char* name, float x, int timeLimit = 0) {
    return {{"template", "templates/objects/icecream.json"},
            {"name", name},
            {"position", {x, 0}},
            {"overrides", {{"", {{"Candy", {{"TimeLimit", timeLimit}, {"TimeLimitSprites", kSprites}}}}}}}};
}

// The object is named Mover whatever its tag, so tests look it up by name while the tag alone
// varies. Without damping it keeps the speed a test gives it.
json Mover(const char* tag, float x) {
    return {{"name", "Mover"},
            {"tag", tag},
            {"position", {x, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"Mass", 1}, {"LinearDamping", 0}},
              {{"type", "CircleCollider2D"}, {"Radius", 0.2}}}}};
}

class CandyTest : public ::testing::Test {
protected:
    // Adds the state manager that counts the candies, then keeps pointers to A and B while they
    // are still active, so that Active can ask about them after they are switched off. Candies
    // with other names are not recorded.
    void Load(json objects) {
        objects.push_back({{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}});
        engine::Scenes(t.world).LoadSceneNow("Scene-Candy", {{"objects", objects}}, "candy.json");
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        for (const char* name : {"A", "B"})
            if (engine::GameObject* o = t.world.Find(name)) candies[name] = o;
        t.Frames(1, 0);
    }
    // The sprite the candy's body shows, by its place in kSprites; -1 for another.
    int ShownSprite(const char* candy) {
        const auto* body =
            candies.at(candy)->transform().Find("Body")->gameObject().GetComponent<engine::SvgRenderer>();
        // Compares assets, not paths, so it relies on loading a path again giving the same asset
        // the renderer holds.
        for (size_t i = 0; i < kSprites.size(); ++i)
            if (body->displayed() == t.world.assets().Load<engine::SvgAsset>(kSprites[i]))
                return static_cast<int>(i);
        return -1;
    }
    bool Active(const char* name) { return candies.at(name)->activeSelf(); }

    testing_support::TestWorld t;
    game::InGameStateManager* state = nullptr;
    std::map<std::string, engine::GameObject*> candies;
    std::vector<int> counts;
    void Collected(int count) { counts.push_back(count); }
    // Declared last and so destroyed first, while the list its handler writes to still exists.
    engine::Subscription onCollected =
        GlobalEvents::OnPhotonCollected.SubscribeScoped(this, &CandyTest::Collected);
};

// The candies are only 0.1 apart, so the fast mover meets them practically together. Expecting 1
// then 2 rules out a single event for both, as well as two events that each carry the final count.
TEST_F(CandyTest, TwoCandiesInOneStepCountTwoWithAnEventEach) {
    Load({CandyAt("A", 1), CandyAt("B", 1.1f), Mover("Player", 0)});
    t.world.Find("Mover")->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
    t.Steps(4);
    EXPECT_EQ(state->Collectibles, 2);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Active("A"));
    EXPECT_FALSE(Active("B"));
}

struct CollectorCase {
    const char* name;
    const char* tag;
    bool collects;
};

class CandyCollectorTest : public CandyTest, public ::testing::WithParamInterface<CollectorCase> {};

TEST_P(CandyCollectorTest, OnlyTheCometAndKnockedBodiesCollect) {
    Load({CandyAt("A", 1), Mover(GetParam().tag, 0)});
    t.world.Find("Mover")->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
    t.Steps(4);
    EXPECT_EQ(state->Collectibles, GetParam().collects ? 1 : 0);
    EXPECT_EQ(Active("A"), !GetParam().collects);
}

INSTANTIATE_TEST_SUITE_P(Tags, CandyCollectorTest,
                         ::testing::Values(CollectorCase{"Player", "Player", true},
                                           CollectorCase{"Projectile", "Projectile", true},
                                           CollectorCase{"AI", "AI", false},
                                           CollectorCase{"Untagged", "", false}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// With four sprites, the sprite shown at the start of each player turn, and whether the candy
// is still there one second later.
struct AgeingCase {
    const char* name;
    int timeLimit;
    // The index is turn + 2 - timeLimit, but not below 0. With a limit of 5, turn 3 gives 0, turn
    // 4 gives 1 and turn 6 gives 3; with a limit of 1, the first turn already shows 2.
    std::vector<int> spriteByTurn;  // turns 1, 2, ...
    // One turn after the limit: a limit of 3 ends in turn 4, the turn that shows the last sprite.
    int goneFromTurn;               // 0: never within those turns
};

class CandyAgeingTest : public CandyTest, public ::testing::WithParamInterface<AgeingCase> {};

TEST_P(CandyAgeingTest, PlayerTurnsAgeTimedCandy) {
    const AgeingCase& c = GetParam();
    Load({CandyAt("A", 50, c.timeLimit)});
    for (int turn = 1; turn <= static_cast<int>(c.spriteByTurn.size()); ++turn) {
        GlobalEvents::BroadcastTurnStartEvent(turn, Team::Player);
        // Checked before any time passes, so the sprite has to change within the broadcast itself.
        EXPECT_EQ(ShownSprite("A"), c.spriteByTurn[turn - 1]) << "turn " << turn;
        // Slightly more than the one second for which an expired candy stays visible.
        t.Seconds(1.1);
        bool gone = c.goneFromTurn > 0 && turn >= c.goneFromTurn;
        EXPECT_EQ(Active("A"), !gone) << "turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, CandyAgeingTest,
                         ::testing::Values(AgeingCase{"limit_3", 3, {0, 1, 2, 3}, 4},
                                           AgeingCase{"limit_1", 1, {2, 3}, 2},
                                           AgeingCase{"limit_5", 5, {0, 0, 0, 1, 2, 3}, 6},
                                           AgeingCase{"no_limit", 0, {0, 0, 0, 0, 0, 0}, 0}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// The turn number 2 would finish off this candy if the player's team came with it, as in the
// limit_1 case. With the opponent's team it keeps sprite 2, its look in turn 1.
TEST_F(CandyTest, TheOpponentsTurnsDoNotAgeCandy) {
    Load({CandyAt("A", 50, 1)});
    for (int i = 0; i < 3; ++i)
        GlobalEvents::BroadcastTurnStartEvent(2, Team::AI);
    t.Seconds(1.1);
    EXPECT_TRUE(Active("A"));
    EXPECT_EQ(ShownSprite("A"), 2);
}

// Turn 2 expires a candy with limit 1, but it stays in place for another second. The mover crosses
// it in that time, with the same speed and steps that collect a candy in the tests above, and must
// get neither a count nor an event.
TEST_F(CandyTest, AnExpiringCandyCannotBeCollected) {
    Load({CandyAt("A", 1, 1), Mover("Player", 0)});
    GlobalEvents::BroadcastTurnStartEvent(2, Team::Player);
    t.world.Find("Mover")->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
    t.Steps(4);
    EXPECT_EQ(state->Collectibles, 0);
    EXPECT_TRUE(counts.empty());
}

}  // namespace
