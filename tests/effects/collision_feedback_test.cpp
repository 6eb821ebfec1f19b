// Bumped bodies show a pooled effect and play a hit sound chosen by the contact's strength,
// each rate-limited; priority bodies suppress the effects of what they touch, gas and the
// comet's own cargo stay silent, and soft trigger entries place their effect on the body's
// polygon.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/event_manager.hpp"
#include "game/effects/create_effect_on_collision.hpp"
#include "game/effects/effect.hpp"
#include "game/effects/play_sound_on_collision.hpp"
#include "physics/object_descriptions.hpp"
#include "support/param_name.hpp"
#include "support/sine_wav.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using game::CollisionStrength;
using game::CreateEffectOnCollision;
using game::PhysicsObject;
using game::PlaySoundOnCollision;

// Effects that stay until returned, one per strength: counting them needs no particles.
const char* const kSoft = "templates/mark_soft.json";
const char* const kNormal = "templates/mark_normal.json";
const char* const kHard = "templates/mark_hard.json";

std::string Named(const auto& info) {
    return testing_support::ParamName(info.param.name);
}

// A failing case prints its name.
template <class Case>
requires requires(const Case& c) {
    // GoogleTest looks PrintTo up in the namespace of the printed type, so the template has to be
    // limited to types with a name member; types without one keep the library's default printing.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Mixer channels that are playing: one a sound.
int PlayingSounds() {
    int playing = 0;
    // Passing -1 makes Mix_AllocateChannels report the number of channels without changing it. The
    // count covers the whole mixer, so a sound from any object in the world is included.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        playing += Mix_Playing(c) ? 1 : 0;
    return playing;
}

// Fixture for hits that are raised by hand: a test builds the target and another body, calls
// Start, then broadcasts the physics events itself through Contact or Entry. Strength, contact
// point and timing are therefore exactly what the test says, with no simulated impact in between.
// Only the template tests at the end let a real collision happen.
class CollisionFeedbackTest : public ::testing::Test {
protected:
    CollisionFeedbackTest() {
        dir.Write("audio/test-tone.wav", testing_support::SineWav(3));  // outlasts every test
        // The file name takes the lowered first letter and then the rest of the word, since
        // strength + 1 skips one character: "Soft" gives templates/mark_soft.json holding an
        // object named "Mark Soft". The paths must match kSoft, kNormal and kHard.
        for (const char* strength : {"Soft", "Normal", "Hard"})
            dir.Write(std::string("templates/mark_") + static_cast<char>(std::tolower(strength[0])) +
                          (strength + 1) + ".json",
                      json{{"name", std::string("Mark ") + strength},
                           {"components", {{{"type", "Effect"}, {"DontDestroy", true}}}}}
                          .dump());
        t.world.assets().AddRoot(dir.path().string());
    }

    // A static square of side 2 at the origin with both feedback components; fields are merged
    // into each, and a null field removed.
    engine::GameObject& Target(const std::string& tag = "Untagged", const json& effectFields = json::object(),
                               const json& soundFields = json::object()) {
        // Spelled as json::array so that a single string stays a list of one clip.
        json tone = json::array({"audio/test-tone.wav"});
        json spec = {{"name", "Target"},
                     {"tag", tag},
                     {"components",
                      {{{"type", "PolygonCollider2D"}, {"Points", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}},
                       {{"type", "StaticObject"}},
                       {{"type", "AudioSource"}},
                       With({{"type", "PlaySoundOnCollision"},
                             {"SoftHit", tone},
                             {"NormalHit", tone},
                             {"HardHit", tone}},
                            soundFields),
                       With({{"type", "CreateEffectOnCollision"},
                             {"SoftHit", kSoft},
                             {"NormalHit", kNormal},
                             {"HardHit", kHard}},
                            effectFields)}}};
        // A null in the overrides means the field is to be absent, not null, in the description
        // that gets built. Erasing invalidates the current iterator, so the loop goes on from the
        // one erase returns and advances by itself only when nothing was removed.
        for (json& component : spec["components"])
            for (auto it = component.begin(); it != component.end();)
                it = it->is_null() ? component.erase(it) : std::next(it);
        target = &t.Build(spec);
        return *target;
    }
    // A free ball touching nothing yet; components are added to it.
    engine::GameObject& Other(const std::string& tag = "Untagged", json components = json::array(),
                              engine::Vec2 position = {3, 0}) {
        // At the default position the ball covers x from 2.5 to 3.5 while the target ends at x =
        // 1, so no real contact adds to the ones a test raises.
        components.push_back(Rigidbody());
        components.push_back(Circle(0.5f));
        json spec = Object("Other", position, std::move(components));
        spec["tag"] = tag;
        return t.Build(spec);
    }
    // Runs one frame so that the components are up before the first event. Game time moves on with
    // it, so a test that measures times has to read the clock afterwards.
    void Start() { t.Frames(1); }

    // The other object's contact with the target, touching at point, raised on the target.
    void Contact(engine::GameObject& other, CollisionStrength strength, engine::Vec2 point = {1, 0}) {
        // Fills in just the two colliders, the other body and one contact point, then broadcasts
        // to whatever the target's components have subscribed. Target must have been called first,
        // because the event is raised on the stored pointer.
        engine::Collision2D collision;
        collision.collider = other.GetComponent<engine::Collider2D>();
        collision.rigidbody = other.GetComponent<engine::Rigidbody2D>();
        collision.ownCollider = target->GetComponent<engine::Collider2D>();
        collision.contactCount = 1;
        collision.contacts[0].point = point;
        target->GetComponent<PhysicsObject>()->OnCollision.Broadcast(collision, strength);
    }
    // Raises a trigger entry in place of a contact. It carries a collider and a strength but no
    // contact point, so the effect component has to work out a position itself, which
    // TriggerEntryPointTest checks. It needs Target first, as Contact does.
    void Entry(engine::GameObject& other, CollisionStrength strength) {
        target->GetComponent<PhysicsObject>()->OnTriggerCollision.Broadcast(
            *other.GetComponent<engine::Collider2D>(), strength);
    }

    // The mark templates set DontDestroy and stay in the world, so the size of this list is the
    // number of effects shown since the test began.
    std::vector<engine::GameObject*> Effects() {
        std::vector<engine::GameObject*> shown;
        for (auto* effect : t.world.FindObjectsOfType<game::Effect>())
            shown.push_back(&effect->gameObject());
        return shown;
    }

    // Declared before the world, and so destroyed after it: the folder that serves as an asset
    // root outlives everything that may read from it.
    testing_support::TempDir dir;
    testing_support::TestWorld t;
    // Null until Target runs, and replaced if it runs again.
    engine::GameObject* target = nullptr;
};

struct StrengthCase {
    std::string name;
    CollisionStrength strength;
    std::string effect;  // template name of the effect shown
    std::string list;    // the clip list that sounds
};

// The base already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StrengthChoiceTest : public CollisionFeedbackTest,
                           public ::testing::WithParamInterface<StrengthCase> {};

// Calls CreateEffect and PlaySound directly instead of raising a contact. That way None reaches
// the choice as well, whereas a contact of strength None is dropped before it.
TEST_P(StrengthChoiceTest, TheStrengthPicksTheEffectAndTheClipList) {
    const StrengthCase& c = GetParam();
    Target();
    // One speaker per list, each with a clip in that list only.
    std::vector<PlaySoundOnCollision*> speakers;
    for (const char* list : {"SoftHit", "NormalHit", "HardHit"}) {
        auto& go = t.Build({{"name", list},
                            {"components",
                             {{{"type", "AudioSource"}},
                              {{"type", "PlaySoundOnCollision"}, {list, {"audio/test-tone.wav"}}}}}});
        speakers.push_back(go.GetComponent<PlaySoundOnCollision>());
    }
    Start();
    target->GetComponent<CreateEffectOnCollision>()->CreateEffect({4, 5, 0}, c.strength);
    auto shown = Effects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), c.effect);
    EXPECT_FLOAT_EQ(shown[0]->transform().position().x, 4);
    EXPECT_FLOAT_EQ(shown[0]->transform().position().y, 5);
    std::vector<std::string> sounding;
    for (auto* speaker : speakers) {
        // All three speakers get the same strength, but each has a clip in one list only, so the
        // one that sounds tells which list was picked. Each object is named after its list, which
        // lets the names be compared with the case.
        speaker->PlaySound(c.strength);
        if (speaker->GetComponent<engine::AudioSource>()->IsPlaying())
            sounding.push_back(speaker->gameObject().name());
    }
    EXPECT_EQ(sounding, std::vector{c.list});
}

// None shares the soft effect and the soft clips, so the choice has a result for every strength
// listed here.
INSTANTIATE_TEST_SUITE_P(
    Strengths, StrengthChoiceTest,
    ::testing::Values(StrengthCase{"None", CollisionStrength::None, "Mark Soft", "SoftHit"},
                      StrengthCase{"Soft", CollisionStrength::Soft, "Mark Soft", "SoftHit"},
                      StrengthCase{"Normal", CollisionStrength::Normal, "Mark Normal", "NormalHit"},
                      StrengthCase{"Hard", CollisionStrength::Hard, "Mark Hard", "HardHit"}),
    [](const auto& info) { return Named(info); });

// Effects and sounds have separate expected counts because their limits differ.
struct RateCase {
    std::string name;
    std::vector<double> times;  // game seconds of hard contacts, from the first
    size_t effects;
    int sounds;
};

class RateLimitTest : public CollisionFeedbackTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateLimitTest, ContactsTooSoonAfterTheLastAreIgnored) {
    Target();
    auto& other = Other();
    Start();
    // Read after Start, whose frame has already moved the clock.
    double start = t.world.time().time();
    for (double at : GetParam().times) {
        // Advances by what is still missing up to the wanted time, so rounding to frames does not
        // add up over the contacts. For {0, 0.1, 0.6} the waits are about 0, 0.1 and 0.5 s.
        t.Seconds(start + at - t.world.time().time());
        Contact(other, CollisionStrength::Hard);
    }
    EXPECT_EQ(Effects().size(), GetParam().effects);
    EXPECT_EQ(PlayingSounds(), GetParam().sounds);
}

// With contacts at 0, 0.2 and 0.4 s each one shows an effect, but only the first sounds. A gap of
// 0.1 s is too short for both, and at 0.6 s both are let through again. Together the cases place
// the effect interval between 0.1 and 0.2 s and the sound interval for hard hits between 0.4 and
// 0.6 s.
INSTANTIATE_TEST_SUITE_P(Gaps, RateLimitTest,
                         ::testing::Values(RateCase{"TwoWithinATenth", {0, 0.1}, 1, 1},
                                           RateCase{"ThirdAfterSixTenths", {0, 0.1, 0.6}, 2, 2},
                                           RateCase{"EffectsEveryFifthSoundsEveryHalf", {0, 0.2, 0.4}, 3, 1}),
                         [](const auto& info) { return Named(info); });

TEST_F(CollisionFeedbackTest, NoneIsIgnoredAndAHardHitShakesTheScreenWithoutATemplate) {
    // The null takes the hard template away, so the shake has to happen without any effect to
    // show.
    Target("Untagged", {{"UseScreenShake", true}, {"HardHit", nullptr}});
    auto& other = Other();
    std::vector<std::pair<float, float>> shakes;
    struct Recorder {
        std::vector<std::pair<float, float>>* shakes;
        void GlobalEvents_OnScreenShake(float strength, float duration) {
            shakes->push_back({strength, duration});
        }
    } recorder{&shakes};
    // The scoped subscription ends with the test. It is declared after the recorder and so is
    // released before the object it calls.
    auto subscription =
        game::GlobalEvents::OnScreenShake.SubscribeScoped(&recorder, &Recorder::GlobalEvents_OnScreenShake);
    Start();
    // No time passes before the hard contact below, and that one still sounds: an ignored contact
    // must not start the interval.
    Contact(other, CollisionStrength::None);
    EXPECT_EQ(PlayingSounds(), 0);
    Contact(other, CollisionStrength::Hard);
    EXPECT_TRUE(Effects().empty());
    // Comparing the whole list also proves that the None contact did not shake the screen.
    EXPECT_EQ(shakes, (std::vector<std::pair<float, float>>{{50, 0.33f}}));
    EXPECT_EQ(PlayingSounds(), 1);
}

TEST_F(CollisionFeedbackTest, APriorityBodySuppressesTheEffectWithoutUsingUpTheInterval) {
    Target();
    // HasPriority sits on the other body's sound component, yet it is the target's effect that it
    // holds back.
    auto& leader =
        Other("Untagged", json::array({json{{"type", "AudioSource"}},
                                       json{{"type", "PlaySoundOnCollision"}, {"HasPriority", true}}}));
    auto& plain = Other("Untagged", json::array(), {-3, 0});
    Start();
    Contact(leader, CollisionStrength::Normal, {1, 0});
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(PlayingSounds(), 1);  // the target's own sound still plays
    // One frame is far shorter than the 0.1 s that RateLimitTest finds too soon. An effect for the
    // next contact therefore shows that the suppressed one left the interval untouched.
    t.Frames(1);
    Contact(plain, CollisionStrength::Normal, {-1, 0.5f});
    auto shown = Effects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->transform().position().x, -1);  // at the contact point
    EXPECT_FLOAT_EQ(shown[0]->transform().position().y, 0.5f);
}

// The sound expected is the target's; the other body has no audio source in these cases.
struct SilenceCase {
    std::string name;
    std::string targetTag;
    std::string otherTag;
    bool otherIsGas;
    bool sounds;
};

class SilenceTest : public CollisionFeedbackTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SilenceTest, TheCometsCargoAndGasMakeNoHitSound) {
    const SilenceCase& c = GetParam();
    Target(c.targetTag);
    // IsGas belongs to the physics component, so the other body needs one even where the flag is
    // false.
    auto& other = Other(c.otherTag, {{{"type", "StaticObject"}, {"IsGas", c.otherIsGas}}});
    Start();
    Contact(other, CollisionStrength::Normal);
    EXPECT_EQ(PlayingSounds(), c.sounds ? 1 : 0);
    EXPECT_EQ(Effects().size(), 1u);  // effects show regardless
}

// The cargo rule looks at which side is the target. The comet stays silent when it touches a
// projectile, but the projectile touched by the comet sounds, so such a pair still gives one
// sound. Gas silences the target whatever its tag.
INSTANTIATE_TEST_SUITE_P(
    Others, SilenceTest,
    ::testing::Values(SilenceCase{"CometAgainstProjectile", "Player", "Projectile", false, false},
                      SilenceCase{"CometAgainstSuitcase", "Player", "Suitcase", false, false},
                      SilenceCase{"CometAgainstPlanet", "Player", "Untagged", false, true},
                      SilenceCase{"ProjectileHitByTheComet", "Projectile", "Player", false, true},
                      SilenceCase{"PlanetAgainstProjectile", "Untagged", "Projectile", false, true},
                      SilenceCase{"AnythingAgainstGas", "Untagged", "Untagged", true, false},
                      SilenceCase{"CometAgainstGas", "Player", "Untagged", true, false}),
    [](const auto& info) { return Named(info); });

TEST_F(CollisionFeedbackTest, WithTriggersForSoftSoftContactsAreIgnoredAndSoftEntriesCount) {
    Target("Untagged", {{"UseTriggerForSoft", true}}, {{"UseTriggerForSoft", true}});
    auto& other = Other();
    auto& wall = Other("Wall", json::array(), {0, 6});
    Start();
    // Three events that must all be ignored: a soft contact, since triggers now stand for soft
    // hits, a soft entry by a body tagged Wall, and an entry that is not soft. The soft entry that
    // follows at once still counts, so none of them may use up the interval.
    Contact(other, CollisionStrength::Soft);
    Entry(wall, CollisionStrength::Soft);
    Entry(other, CollisionStrength::Normal);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(PlayingSounds(), 0);
    Entry(other, CollisionStrength::Soft);
    Entry(other, CollisionStrength::Soft);  // too soon for both
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(PlayingSounds(), 1);
    // This short wait is enough for soft entries to sound again, while hard contacts 0.4 s after
    // the last sound are still silent in RateLimitTest.
    t.Seconds(0.16);
    Entry(other, CollisionStrength::Soft);
    EXPECT_EQ(Effects().size(), 2u);
    EXPECT_EQ(PlayingSounds(), 2);
}

// Positions are relative to the target, which the test moves to (10, 0).
struct EntryPointCase {
    std::string name;
    engine::Vec2 otherPosition;
    float otherRadius;
    engine::Vec2 effectAt;
};

class TriggerEntryPointTest : public CollisionFeedbackTest,
                              public ::testing::WithParamInterface<EntryPointCase> {};

// The ball at (5, 0) is equally far from (1, -1) and (1, 1), so expecting the former also fixes
// the tie rule: a later point has to be strictly nearer to replace an earlier one.
TEST_P(TriggerEntryPointTest, TheSoftEffectSitsOnThePolygonPointNearestTheEntry) {
    const EntryPointCase& c = GetParam();
    Target("Untagged", {{"UseTriggerForSoft", true}});
    // Away from the origin, local and world coordinates differ by 10 in x, so a polygon point used
    // without the target's transform would fail the check.
    target->transform().SetPosition({10, 0, 0});
    auto& other =
        t.Build(Object("Other", c.otherPosition + engine::Vec2(10, 0), {Rigidbody(), Circle(c.otherRadius)}));
    Start();
    t.Steps(1);  // rays see the placements of the latest step
    Entry(other, CollisionStrength::Soft);
    auto shown = Effects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->transform().position().x, 10 + c.effectAt.x);
    EXPECT_FLOAT_EQ(shown[0]->transform().position().y, c.effectAt.y);
}

// The target's points in order: (-1,-1), (1,-1), (1,1), (-1,1), each raycast toward the other.
INSTANTIATE_TEST_SUITE_P(
    Entries, TriggerEntryPointTest,
    ::testing::Values(
        // Every ray meets the big ball; the right-hand points are nearest, the first of them wins.
        EntryPointCase{"AllRaysHitNearestFirstWins", {5, 0}, 2.5f, {1, -1}},
        // Every ray meets it; from the left the top points are nearer to a ball above.
        EntryPointCase{"AllRaysHitFromAbove", {0, 5}, 2.5f, {1, 1}},
        // A small ball is missed by the first point's ray, which wins outright.
        EntryPointCase{"AMissWinsOutright", {5, 0}, 0.3f, {-1, -1}}),
    [](const auto& info) { return Named(info); });

TEST_F(CollisionFeedbackTest, ParticlesEmittedPlayTheSourcesClipOnce) {
    // The emitter has no rate and does not play on awake, so the only particles are those the test
    // emits. It sits on a child, while the source and the listening component are on the parent.
    auto& go = t.Build(
        {{"name", "Fountain"},
         {"components",
          {{{"type", "AudioSource"}, {"Clip", "audio/test-tone.wav"}},
           {{"type", "PlaySoundOnParticleEmit"}}}},
         {"children",
          {{{"name", "Emitter"},
            {"components", {{{"type", "ParticleSystem"}, {"PlayOnAwake", false}, {"RateOverTime", 0}}}}}}}});
    Start();
    auto* particles = go.GetComponentInChildren<engine::ParticleSystem>();
    t.Frames(2);
    EXPECT_EQ(PlayingSounds(), 0);
    particles->Emit(3);
    t.Frames(3);  // seen once, then no more particles than before
    EXPECT_EQ(PlayingSounds(), 1);
    // One more particle raises the count again and gives a second sound. The tone lasts 3 s, so
    // the first is still playing and two channels are busy; the burst of three before it had given
    // only one.
    particles->Emit(1);
    t.Frames(1);
    EXPECT_EQ(PlayingSounds(), 2);
}

struct TemplateCase {
    std::string name;
    json surface;
    std::string effect;
};

class TemplateFeedbackTest : public CollisionFeedbackTest,
                             public ::testing::WithParamInterface<TemplateCase> {};

// Goes through the real physics and the game's own templates: it checks that their colliders,
// effects and clips are wired together, which the hand-raised contacts cannot show.
TEST_P(TemplateFeedbackTest, AHardBumpIsSeenAndHeard) {
    auto& surface = t.Build(GetParam().surface);
    // Continuous detection keeps a ball this fast from jumping over the wall's thin edge between
    // two steps.
    auto& ball =
        t.Build(Object("Ball", {-5, 0.2f},
                       {Rigidbody({{"Continuous", true}}), Circle(0.5f), {{"type", "AffectedByGravity"}}}));
    Start();
    ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({40, 0});
    t.Steps(8);
    std::vector<std::string> shown;
    for (auto* effect : Effects())
        shown.push_back(effect->name());
    // Comparing the full list fails on a second effect as well as on a missing or wrong one.
    EXPECT_EQ(shown, std::vector{GetParam().effect});
    EXPECT_TRUE(surface.GetComponent<engine::AudioSource>()->IsPlaying());
}

json Planet(const std::string& name) {
    return {{"template", "templates/planets/" + name + ".json"}, {"name", name}};
}

// The wall's edge is given as a vertical line from y = -5 to 5, which the ball crosses at about y
// = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateFeedbackTest,
    ::testing::Values(TemplateCase{"Moon", Planet("moon"), "Planet Hit Hard"},
                      TemplateCase{"Ocean", Planet("ocean"), "Planet Hit Hard"},
                      TemplateCase{"Forest", Planet("forest"), "Planet Hit Hard"},
                      TemplateCase{"Ice", Planet("ice"), "Planet Hit Hard"},
                      TemplateCase{"Desert", Planet("desert"), "Planet Hit Hard"},
                      TemplateCase{"Crystal", Planet("crystal"), "Planet Hit Hard"},
                      TemplateCase{
                          "Wall",
                          {{"template", "templates/wall.json"},
                           {"name", "Wall"},
                           {"overrides", {{"", {{"EdgeCollider2D", {{"Points", {{0, -5}, {0, 5}}}}}}}}}},
                          "Wall Hit Hard"}),
    [](const auto& info) { return Named(info); });

}  // namespace
