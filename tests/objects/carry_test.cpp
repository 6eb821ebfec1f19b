// Carried objects: the suitcase hooks on at a touch of the comet and, knocked off, waits for the
// comet to come to rest; the astronaut clings on, drops at a Normal bump of its own or a Hard
// hit on the comet, and is taken in by the spacecraft within range, one at a time.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/objects/astronaut.hpp"
#include "game/objects/spacecraft.hpp"
#include "game/objects/suitcase.hpp"
#include "game/player/slingshot.hpp"
#include "support/test_world.hpp"

namespace {

using game::CollisionStrength;
using game::GlobalEvents;
using nlohmann::json;

// A round body of radius 0.5 on the x axis. The extra components are appended after the common
// ones, which lets the comet, the rock and the astronauts share this base.
json Body(const char* name, const char* tag, float x, json extra = json::array()) {
    json components = {{{"type", "Rigidbody2D"}, {"Mass", 1}},
                       {{"type", "CircleCollider2D"}, {"Radius", 0.5}},
                       {{"type", "AffectedByGravity"}, {"Mass", 1}}};
    for (auto& c : extra)
        components.push_back(c);
    return {{"name", name}, {"tag", tag}, {"position", {x, 0}}, {"components", components}};
}

// The range is set on a child object's RangeIndicator, not on the Spacecraft component, so these
// tests also depend on the craft finding it there.
json Spacecraft(float x, float range) {
    return {{"name", "Spacecraft"},
            {"position", {x, 0}},
            {"components", {{{"type", "Spacecraft"}}}},
            {"children",
             {{{"name", "Range"}, {"components", {{{"type", "RangeIndicator"}, {"Range", range}}}}}}}};
}

json Astronaut(const char* name, float x) {
    return Body(name, "", x, {{{"type", "TowJoint2D"}, {"MaxLength", 1}}, {{"type", "Astronaut"}}});
}

// Most tests here hand contacts straight to the components instead of letting bodies collide,
// which lets them choose the strength and the order of hits exactly. Only the spacecraft and
// scream tests depend on time passing.
class CarryTest : public ::testing::Test {
protected:
    // Adds the state manager, the comet at the origin and a rock at x 30, far enough away to touch
    // nothing by itself. Every named object ends up in the map, these three included. A test may
    // load again; the pointers are then replaced by those of the new scene.
    void Load(json objects) {
        objects.push_back({{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}});
        objects.push_back(Body("Comet", "Player", 0, {{{"type", "Slingshot"}}}));
        objects.push_back(Body("Rock", "", 30));
        engine::Scenes(t.world).LoadSceneNow("Scene-Carry", {{"objects", objects}}, "carry.json");
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        comet = t.world.Find("Comet");
        for (auto& o : objects)
            if (o.contains("name")) named[o["name"]] = t.world.Find(o["name"].get<std::string>());
        // A frame of no length starts the components without moving anything or using up game
        // time.
        t.Frames(1, 0);
    }
    // A contact between the two objects as the first one's components receive it.
    static engine::Collision2D Contact(engine::GameObject& receiver, engine::GameObject& other) {
        // The plain fields describe the object that was touched, the own fields the one being
        // told. Swapping the arguments therefore gives the same contact as seen from the other
        // side.
        engine::Collision2D c;
        c.collider = other.GetComponent<engine::Collider2D>();
        c.rigidbody = other.GetComponent<engine::Rigidbody2D>();
        c.ownCollider = receiver.GetComponent<engine::Collider2D>();
        c.ownRigidbody = receiver.GetComponent<engine::Rigidbody2D>();
        return c;
    }
    // Publishes a contact of the strength on the receiver's physics object.
    static void Hit(engine::GameObject& receiver, engine::GameObject& other, CollisionStrength strength) {
        // Only the receiver's listeners hear of it. A hit on the comet has to be published on the
        // comet, even when the astronaut is the one expected to react. The receiver must have a
        // PhysicsObject, as the pointer is used unchecked.
        receiver.GetComponent<game::PhysicsObject>()->OnCollision.Broadcast(Contact(receiver, other),
                                                                            strength);
    }
    // Looks for this very object by address in the comet's load, a record kept apart from the
    // joint; tests check both because either could be left behind after a drop.
    bool Carries(const engine::GameObject& object) const {
        const auto& list = comet->GetComponent<game::Slingshot>()->CarriedProjectiles;
        return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == &object; });
    }
    // A joint may stay connected while disabled, so both conditions are needed. The object must
    // have a joint.
    static bool Attached(const engine::GameObject& object, const engine::GameObject& to) {
        auto* joint = object.GetComponent<engine::Joint2D>();
        return joint->enabled() && joint->connectedBody() == to.GetComponent<engine::Rigidbody2D>();
    }

    testing_support::TestWorld t;
    game::InGameStateManager* state = nullptr;
    engine::GameObject* comet = nullptr;
    // The scene's objects by name, found before anything could switch them off.
    std::map<std::string, engine::GameObject*> named;
};

// The handle refers to the suitcase's own id, so the suitcase serves as its own handle. It starts
// at x 1, to the right of the comet, which decides the direction it has to turn when grabbed.
json Suitcase() {
    return {{"name", "Suitcase"},
            {"id", "case"},
            {"tag", "Suitcase"},
            {"position", {1, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"Mass", 1}},
              {{"type", "BoxCollider2D"}, {"Size", {1, 1}}},
              {{"type", "TowJoint2D"}, {"MaxLength", 1}},
              {{"type", "Suitcase"}, {"Handle", {{"ref", "case"}}}}}}};
}

TEST_F(CarryTest, TheCometGrabsTheSuitcaseAndTowsIt) {
    Load({Suitcase()});
    engine::GameObject& suitcase = *named.at("Suitcase");
    // The joint is off until the grab; otherwise the later check that it is attached would prove
    // little.
    EXPECT_FALSE(suitcase.GetComponent<engine::Joint2D>()->enabled());

    suitcase.GetComponent<game::Suitcase>()->OnCollisionEnter(Contact(suitcase, *comet));
    EXPECT_TRUE(suitcase.GetComponent<game::Suitcase>()->Grabbed);
    EXPECT_TRUE(state->IsCarryingSuitcase);
    EXPECT_TRUE(Carries(suitcase));
    EXPECT_TRUE(Attached(suitcase, *comet));
    // Turned with its handle towards the comet, which lies to its left.
    EXPECT_NEAR(suitcase.transform().up().x, -1, 1e-5);
}

// Uses the real templates, since the sound depends on how they are wired. The source has no clip
// of its own, so whatever plays must have been chosen at the moment of the grab.
TEST_F(CarryTest, TheGrabSoundIsTheFirstHardHitClipOfTheCarriedObject) {
    for (const char* name : {"suitcase", "astronaut"}) {
        Load({{{"template", std::string("templates/objects/") + name + ".json"}, {"name", "Carried"}}});
        engine::GameObject& carried = *named.at("Carried");
        auto* source = carried.GetComponent<engine::AudioSource>();
        ASSERT_TRUE(source && !source->Clip) << name << ": the grab sound is no clip of its own";
        // The two objects learn of a touch in different ways: the suitcase through its collision
        // callback, the astronaut through the contact event that carries a strength.
        if (auto* suitcase = carried.GetComponent<game::Suitcase>())
            suitcase->OnCollisionEnter(Contact(carried, *comet));
        else
            Hit(carried, *comet, CollisionStrength::Soft);
        EXPECT_TRUE(source->IsPlaying()) << name;
    }
}

// Walks through the whole cycle: grab, drop, refused touch, rest, new grab. The order matters,
// because each refusal is followed by a touch that succeeds or differs in one condition only.
TEST_F(CarryTest, AKnockedOffSuitcaseIsGrabbedAgainOnlyAfterTheCometHasComeToRest) {
    Load({Suitcase(), Body("Opponent", "AI", 3)});
    engine::GameObject& suitcase = *named.at("Suitcase");
    auto* carried = suitcase.GetComponent<game::Suitcase>();
    carried->OnCollisionEnter(Contact(suitcase, *comet));
    // Dropping the comet's load must also release the joint and clear the state's flag.
    comet->GetComponent<game::Slingshot>()->DropAll();
    EXPECT_FALSE(suitcase.GetComponent<engine::Joint2D>()->enabled());
    EXPECT_FALSE(state->IsCarryingSuitcase);

    carried->OnCollisionEnter(Contact(suitcase, *comet));
    EXPECT_FALSE(suitcase.GetComponent<engine::Joint2D>()->enabled()) << "grabbed again in the same flight";

    // Announces that the comet is at rest, which makes the suitcase ready to be grabbed again.
    GlobalEvents::BroadcastReadyToLaunchEvent();
    // Comes after the rest on purpose: the suitcase could be grabbed now, so only the identity of
    // the toucher can be the reason for the refusal.
    carried->OnCollisionEnter(Contact(suitcase, *named.at("Opponent")));
    EXPECT_FALSE(carried->Grabbed) << "only the player's comet grabs it";
    carried->OnCollisionEnter(Contact(suitcase, *comet));
    EXPECT_TRUE(Attached(suitcase, *comet));
    EXPECT_TRUE(state->IsCarryingSuitcase);
}

// The rest event makes a dropped suitcase ready again, but it must not reset one that is still
// being towed.
TEST_F(CarryTest, RestWhileTowingKeepsTheSuitcaseGrabbed) {
    Load({Suitcase()});
    engine::GameObject& suitcase = *named.at("Suitcase");
    suitcase.GetComponent<game::Suitcase>()->OnCollisionEnter(Contact(suitcase, *comet));
    GlobalEvents::BroadcastReadyToLaunchEvent();
    EXPECT_TRUE(suitcase.GetComponent<game::Suitcase>()->Grabbed);
}

struct OwnContactCase {
    const char* name;
    CollisionStrength strength;
    bool drops;
};

class AstronautOwnContactTest : public CarryTest, public ::testing::WithParamInterface<OwnContactCase> {};

// The strengths do not act as a threshold: Normal knocks the astronaut off, while the stronger
// Hard leaves it on when the contact is its own.
TEST_P(AstronautOwnContactTest, OnlyANormalBumpKnocksACarriedAstronautOff) {
    Load({Astronaut("Astronaut", 1)});
    engine::GameObject& astronaut = *named.at("Astronaut");
    Hit(astronaut, *comet, CollisionStrength::Soft);
    // Asserted because a pick-up that failed would leave the astronaut free, and the Normal case
    // would then pass without testing anything.
    ASSERT_TRUE(Attached(astronaut, *comet));
    EXPECT_TRUE(Carries(astronaut));

    Hit(astronaut, *named.at("Rock"), GetParam().strength);
    // Being carried is recorded in three places: the astronaut's own state, its joint and the
    // comet's load. A drop has to undo them all.
    EXPECT_EQ(astronaut.GetComponent<game::Astronaut>()->IsCarried(), !GetParam().drops);
    EXPECT_EQ(astronaut.GetComponent<engine::Joint2D>()->enabled(), !GetParam().drops);
    // Knocked off, it no longer adds to the comet's launches and bursts.
    EXPECT_EQ(Carries(astronaut), !GetParam().drops);
}

INSTANTIATE_TEST_SUITE_P(Strengths, AstronautOwnContactTest,
                         ::testing::Values(OwnContactCase{"None", CollisionStrength::None, false},
                                           OwnContactCase{"Soft", CollisionStrength::Soft, false},
                                           OwnContactCase{"Normal", CollisionStrength::Normal, true},
                                           OwnContactCase{"Hard", CollisionStrength::Hard, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarryTest, ADroppedAstronautStaysFreeUntilTheCometComesToRest) {
    Load({Astronaut("Astronaut", 1)});
    engine::GameObject& astronaut = *named.at("Astronaut");
    Hit(astronaut, *comet, CollisionStrength::Soft);
    Hit(astronaut, *named.at("Rock"), CollisionStrength::Normal);
    // The same touch that picked it up before is now refused, because the comet has not rested
    // since the drop.
    Hit(astronaut, *comet, CollisionStrength::Soft);
    EXPECT_FALSE(astronaut.GetComponent<game::Astronaut>()->IsCarried());

    GlobalEvents::BroadcastReadyToLaunchEvent();
    // The rock touches first, at a time when a pick-up is possible again, so its refusal is not
    // left over from the drop.
    Hit(astronaut, *named.at("Rock"), CollisionStrength::Soft);
    EXPECT_FALSE(astronaut.GetComponent<game::Astronaut>()->IsCarried()) << "only the comet picks it up";
    Hit(astronaut, *comet, CollisionStrength::Soft);
    EXPECT_TRUE(Attached(astronaut, *comet));
}

TEST_F(CarryTest, AHardHitOnTheCometKnocksTheAstronautOffUnlessItIsTheAstronautsOwn) {
    Load({Astronaut("Astronaut", 1)});
    engine::GameObject& astronaut = *named.at("Astronaut");
    Hit(astronaut, *comet, CollisionStrength::Soft);

    // Both contacts fail by one condition each: the first is Hard but comes from the carried
    // astronaut, the second comes from the rock but is only Normal. The Hard hit by the rock below
    // meets both.
    Hit(*comet, astronaut, CollisionStrength::Hard);
    Hit(*comet, *named.at("Rock"), CollisionStrength::Normal);
    EXPECT_TRUE(astronaut.GetComponent<game::Astronaut>()->IsCarried());
    Hit(*comet, *named.at("Rock"), CollisionStrength::Hard);
    EXPECT_FALSE(astronaut.GetComponent<game::Astronaut>()->IsCarried());
    EXPECT_FALSE(astronaut.GetComponent<engine::Joint2D>()->enabled());
    EXPECT_FALSE(Carries(astronaut));

    // Dropped, it no longer listens to the comet's contacts.
    GlobalEvents::BroadcastReadyToLaunchEvent();
    // Picked up again after the rest, then knocked off by its own bump. The last touch falls in
    // the same flight, so the astronaut must stay free, with nothing left over from the first
    // ride.
    Hit(astronaut, *comet, CollisionStrength::Soft);
    Hit(astronaut, *named.at("Rock"), CollisionStrength::Normal);
    Hit(astronaut, *comet, CollisionStrength::Soft);
    EXPECT_FALSE(astronaut.GetComponent<game::Astronaut>()->IsCarried());
}

TEST_F(CarryTest, TheSpacecraftTakesInOneAstronautAtATime) {
    // Both within range: one is taken in at once, the other, carried, waits on the comet.
    Load({Spacecraft(10, 3), Astronaut("Drifting", 8), Astronaut("Carried", 1)});
    engine::GameObject& carried = *named.at("Carried");
    engine::GameObject& drifting = *named.at("Drifting");
    Hit(carried, *comet, CollisionStrength::Soft);
    // The craft at x 10 with range 3 reaches from 7 to 13. The carried astronaut now lies 1.5 away
    // and the drifting one 2 away. Comet and astronaut are moved together, leaving 0.8 between
    // them, within the joint's length of 1.
    comet->transform().SetPosition({12.3f, 0, 0});
    carried.transform().SetPosition({11.5f, 0, 0});
    auto* spacecraft = t.world.FindObjectOfType<game::Spacecraft>();

    t.Frames(1);
    EXPECT_TRUE(spacecraft->IsBusy);
    EXPECT_FALSE(drifting.activeSelf());
    // These waits straddle two moments counted from the take-in: the astronaut is counted after
    // 1.5 s (checked at about 1.45 and 1.55) and the craft is free again after 2 s (checked at
    // about 1.95 and 2.05).
    t.Seconds(1.45);
    EXPECT_EQ(state->Collectibles, 0);
    t.Seconds(0.1);
    EXPECT_EQ(state->Collectibles, 1);
    t.Seconds(0.4);
    EXPECT_TRUE(carried.activeSelf());
    EXPECT_TRUE(Attached(carried, *comet)) << "still on the comet while the craft is busy";

    t.Seconds(0.1);
    EXPECT_FALSE(carried.activeSelf());
    EXPECT_FALSE(Carries(carried)) << "taken in, it is the comet's load no more";
    // Enough for the second astronaut's full 2 s, so by then it is counted and the craft is free.
    t.Seconds(2.1);
    EXPECT_EQ(state->Collectibles, 2);
    EXPECT_FALSE(spacecraft->IsBusy);
}

struct ScreamCase {
    const char* name;
    bool carried;
    float speed;
    bool screams;
};

class AstronautScreamTest : public CarryTest, public ::testing::WithParamInterface<ScreamCase> {};

// Needs the real template for its two particle systems: the sweat on the astronaut itself, which
// shows the scream, and the chatter on its Radio child.
TEST_P(AstronautScreamTest, OnlyAFreeAstronautFlungFastScreamsAndThenKeepsOffTheRadio) {
    Load({{{"template", "templates/objects/astronaut.json"}, {"name", "Astronaut"}, {"position", {1, 0}}}});
    engine::GameObject& astronaut = *named.at("Astronaut");
    auto* sweat = astronaut.GetComponent<engine::ParticleSystem>();
    auto* radio = astronaut.transform().Find("Radio")->gameObject().GetComponent<engine::ParticleSystem>();
    if (GetParam().carried) Hit(astronaut, *comet, CollisionStrength::Soft);
    // Set after the optional pick-up, so that a carried astronaut is already attached when it gets
    // its speed. The velocity points down, away from the line on which the other objects lie.
    astronaut.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -GetParam().speed});
    t.Frames(1);
    EXPECT_EQ(sweat->EmissionEnabled, GetParam().screams);
    // Until it calms down (below speed 1, some 10 s on) the radio stays silent, though the
    // chatter's first pause (at most 5 s) has long run out.
    for (int i = 0; i < 6 * 60 && GetParam().screams; ++i) {
        t.Frames(1);
        EXPECT_FALSE(radio->isPlaying());
    }
}

// The speeds 14 and 22 lie on either side of the limit for a scream. The carried case repeats 22,
// so being carried is the only difference from the first.
INSTANTIATE_TEST_SUITE_P(Flights, AstronautScreamTest,
                         ::testing::Values(ScreamCase{"free_and_fast", false, 22, true},
                                           ScreamCase{"free_and_slow", false, 14, false},
                                           ScreamCase{"carried_and_fast", true, 22, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At x 6.9 the astronaut is 3.1 from the craft, just past its range of 3. Three seconds is twice
// the 1.5 s a take-in needs to be counted, so a mistaken one would show.
TEST_F(CarryTest, AnAstronautOutOfRangeStaysOut) {
    Load({Spacecraft(10, 3), Astronaut("Astronaut", 6.9f)});
    engine::GameObject& astronaut = *named.at("Astronaut");
    t.Seconds(3);
    EXPECT_TRUE(astronaut.activeSelf());
    EXPECT_EQ(state->Collectibles, 0);
}

}  // namespace
