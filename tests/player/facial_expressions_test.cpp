// A face's expressions over time: how long a wince lasts by the impact's speed, sadness after
// a heavy hit (for ever on a fragile object), the blink cadence, and the locks that events and
// callers set.

#include <gtest/gtest.h>

#include <optional>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/player/facial_expressions.hpp"
#include "game/player/i_fragile.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using game::ExpressionType;
using game::Team;
using nlohmann::json;
using testing_support::kFrame;

// A piece of something that breaks: its presence makes the face fragile.
class BrittlePart : public engine::Component, public game::IFragile {
public:
    // Nothing to author: the component matters by its presence alone.
    static void Reflect(engine::TypeBuilder<BrittlePart>&) {}
};
ENGINE_COMPONENT(BrittlePart);

// The defaults describe a sturdy, solid player's face with all its art, so a test names only what
// it changes.
struct FaceOptions {
    bool fragile = false;
    bool gas = false;
    bool happyArt = true;
    Team listenTo = Team::Player;
};

// Describes a scene with the turn's state, a rock to be hit by, and a body whose child carries the
// face. The optional brittle part is a sibling of the face, so fragility has to be found through
// the body's hierarchy and not on the face's own object.
json FaceScene(const FaceOptions& o) {
    json expressions = {{"type", "FacialExpressions"},
                        {"ListenToEvents", engine::EnumName(o.listenTo)},
                        {"Default", "art/comet/face_default.svg"},
                        {"Blink", "art/comet/face_blink.svg"},
                        {"Ouch", "art/comet/face_ouch.svg"},
                        {"Sad", "art/comet/face_sad.svg"},
                        {"ChargingUp", "art/comet/face_chargingup.svg"}};
    // Without this key the face has no happy art of its own and must fall back.
    if (o.happyArt) expressions["Happy"] = "art/comet/face_happy.svg";
    json body = {{"name", "Body"},
                 {"components",
                  {{{"type", "Rigidbody2D"}},
                   {{"type", "CircleCollider2D"}, {"Radius", 0.5}},
                   {{"type", "AffectedByGravity"}, {"IsGas", o.gas}}}},
                 {"children",
                  {{{"name", "Face"},
                    {"components",
                     {{{"type", "SvgRenderer"}, {"Art", "art/comet/face_default.svg"}}, expressions}}}}}};
    // Has to happen before the return below, which copies the body into the scene.
    if (o.fragile)
        body["children"].push_back({{"name", "Shell"}, {"components", {{{"type", "BrittlePart"}}}}});
    return {{"objects",
             {{{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}},
              {{"name", "Rock"}, {"position", {5, 0}}, {"components", {{{"type", "BoxCollider2D"}}}}},
              body}}};
}

class FacialExpressionsTest : public ::testing::Test {
protected:
    // Can be called more than once in a test. Each call looks up every pointer again, since the
    // old ones belong to the earlier scene, but it leaves the recorded changes in place: a test
    // that counts per load must clear them itself.
    void Load(const FaceOptions& options = {}) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Face", FaceScene(options), "face.json");
        face = t.world.Find("Face")->GetComponent<game::FacialExpressions>();
        renderer = t.world.Find("Face")->GetComponent<engine::SvgRenderer>();
        body = t.world.Find("Body")->GetComponent<game::AffectedByGravity>();
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        rock = t.world.Find("Rock")->GetComponent<engine::Collider2D>();
        t.Frames(1);
        // Subscribed after the first frame, so what the face does while starting up is not
        // recorded.
        onChange = face->OnFacialExpressionChanged.SubscribeScoped(this, &FacialExpressionsTest::Changed);
    }

    // The body is hit at this relative speed, through its graded contacts.
    void Hit(float speed) {
        engine::Collision2D collision;
        collision.collider = rock;
        collision.relativeVelocity = {0, -speed};
        body->OnCollisionEnter(collision);
    }
    double Now() const { return t.world.time().time(); }
    // When the face next changes to the expression, from now on, within the given seconds.
    std::optional<double> NextChangeTo(ExpressionType expression, double withinSeconds, float dt = kFrame) {
        // Changes recorded before the call are skipped, so an expression already on show does not
        // count. That includes later changes in the same frame that ended the previous call.
        size_t seen = changes.size();
        double end = Now() + withinSeconds;
        while (Now() < end) {
            t.Frames(1, dt);
            // One frame can bring several changes, so all the new ones are searched and the
            // earliest match gives the time.
            for (size_t i = seen; i < changes.size(); ++i)
                if (changes[i].expression == expression) return changes[i].time;
            seen = changes.size();
        }
        // Time ran out. Tests use this result to show that an expression does not come.
        return std::nullopt;
    }
    // Counts from the first load or the last clear, not from the latest call.
    int CountChangesTo(ExpressionType expression) const {
        int n = 0;
        for (const auto& c : changes)
            n += c.expression == expression;
        return n;
    }

    struct Change {
        ExpressionType expression;
        double time;
    };
    // Runs inside the face's notification, so the time is that of the frame in which the change
    // took place.
    void Changed(ExpressionType expression) { changes.push_back({expression, Now()}); }

    testing_support::TestWorld t;
    game::FacialExpressions* face = nullptr;
    engine::SvgRenderer* renderer = nullptr;
    game::AffectedByGravity* body = nullptr;
    game::InGameStateManager* state = nullptr;
    engine::Collider2D* rock = nullptr;
    std::vector<Change> changes;
    // Declared last and so destroyed first, which ends the subscription while the world and the
    // list of changes still exist.
    engine::Subscription onChange;
};

// The order of the enumerators is fixed data: inserting or swapping one would shift the numbers
// checked here.
TEST(ExpressionTypeTest, EveryNameHasTheNumberOfTheDataModel) {
    const char* names[] = {"Default", "Blink", "Ouch", "Sad", "ChargingUp", "Happy"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(engine::EnumName(static_cast<ExpressionType>(i)), names[i]);
}

struct HitCase {
    const char* name;
    float speed;
    bool fragile;
    double ouchSeconds;                // how long the wince lasts
    ExpressionType after;              // what follows it
    // Also empty when the face goes straight back to its default look, in which case it is not
    // read.
    std::optional<double> sadSeconds;  // how long that sadness lasts; none: for ever
};

// Reuses the fixture above and adds only the parameter. TestWithParam would bring in a second Test
// base.
class FaceHitTest : public FacialExpressionsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(FaceHitTest, WincesByTheImpactsSpeedThenShowsWhatFollows) {
    const HitCase& c = GetParam();
    Load({.fragile = c.fragile});
    double hitAt = Now();
    Hit(c.speed);
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Ouch);
    EXPECT_EQ(renderer->Art, face->Ouch);

    // One second is ample: the longest wince below is 30 / 1.5 / 17.5 * 0.2, about 0.229 seconds,
    // and the shortest about 0.122.
    std::optional<double> ouchEnd = NextChangeTo(c.after, 1);
    ASSERT_TRUE(ouchEnd);
    // The wince never ends early, and as the face changes only on a frame it may end up to one
    // frame late. The small extra absorbs rounding.
    EXPECT_GE(*ouchEnd - hitAt, c.ouchSeconds);
    EXPECT_LE(*ouchEnd - hitAt, c.ouchSeconds + kFrame + 1e-6);
    if (c.after == ExpressionType::Default) return;

    // Sixty seconds stand in for ever: six times the sadness of an object that is not fragile.
    std::optional<double> sadEnd = NextChangeTo(ExpressionType::Default, 60);
    if (!c.sadSeconds) {
        EXPECT_FALSE(sadEnd) << "a fragile object's face stays sad";
        EXPECT_EQ(face->CurrentExpression(), ExpressionType::Sad);
        // Blinking has to stop as well, or a blink would interrupt the lasting sadness.
        EXPECT_EQ(CountChangesTo(ExpressionType::Blink), 0);
        return;
    }
    ASSERT_TRUE(sadEnd);
    EXPECT_NEAR(*sadEnd - *ouchEnd, *c.sadSeconds, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Hits, FaceHitTest,
                         ::testing::Values(
                             // |v| / 1.5 / 17.5 x 0.2 seconds of wince.
                             HitCase{"a normal hit at 16 winces, then looks as before", 16, false,
                                     16 / 1.5 / 17.5 * 0.2, ExpressionType::Default, std::nullopt},
                             HitCase{"a hard hit at 30 winces longer, then is sad for 10 s", 30, false,
                                     30 / 1.5 / 17.5 * 0.2, ExpressionType::Sad, 10.0},
                             HitCase{"a normal hit on a fragile object is sad for ever", 16, true,
                                     16 / 1.5 / 17.5 * 0.2, ExpressionType::Sad, std::nullopt}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(FacialExpressionsTest, SoftHitsAndHitsOnAGasBodyLeaveTheFaceAlone) {
    Load();
    // Just below 16, the speed at which the cases above already wince.
    Hit(15.9f);
    EXPECT_NE(face->CurrentExpression(), ExpressionType::Ouch);
    // The same speed of 30 makes a solid body wince and turn sad, so only the gas flag can account
    // for the calm face.
    Load({.gas = true});
    Hit(30);
    // Gives a delayed reaction time to show. The counts also cover the first load, whose soft hit
    // must have left no trace either.
    t.Frames(30);
    EXPECT_EQ(CountChangesTo(ExpressionType::Ouch), 0);
    EXPECT_EQ(CountChangesTo(ExpressionType::Sad), 0);
}

TEST_F(FacialExpressionsTest, ALoneFaceBlinksEveryFourSecondsForAboutATenthOfASecond) {
    Load();
    // Short frames show the blink's own length.
    const float dt = 0.005f;
    std::vector<double> starts, lengths;
    for (int i = 0; i < 5; ++i) {
        // Four seconds of waiting plus slack for the blink and the frames. Each search begins
        // where the last one ended, so starts and lengths stay paired.
        std::optional<double> blink = NextChangeTo(ExpressionType::Blink, 4.5, dt);
        ASSERT_TRUE(blink) << "blink " << i;
        std::optional<double> open = NextChangeTo(ExpressionType::Default, 1, dt);
        ASSERT_TRUE(open);
        starts.push_back(*blink);
        lengths.push_back(*open - *blink);
    }
    // The first blink comes at a random time within four seconds, so faces do not blink in step.
    EXPECT_LE(starts[0], 4 + 2 * dt);
    // The blink ends on the first frame at or after 0.09 seconds, so with frames of 0.005 it lasts
    // at most 0.095. The wait of 4 seconds begins only when the eyes open again, so two starts lie
    // about 4.09 seconds apart.
    for (double length : lengths) {
        EXPECT_GE(length, 0.09 - 1e-4);
        EXPECT_LE(length, 0.09 + dt + 1e-4);
    }
    // 4 s without a blink, then the blink itself, to frame granularity.
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 4 + lengths[i - 1], 2 * dt);
}

TEST_F(FacialExpressionsTest, AimingChargesUpAndHoldsUntilTheAimEnds) {
    Load();
    game::GlobalEvents::BroadcastAimStartEvent();
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::ChargingUp);
    EXPECT_TRUE(face->IsExpressionLocked());
    // Three times the usual wait, so a blink that was merely late would be seen.
    EXPECT_FALSE(NextChangeTo(ExpressionType::Blink, 12)) << "a held face does not blink";

    game::GlobalEvents::BroadcastAimEndEvent();
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Default);
    EXPECT_FALSE(face->IsExpressionLocked());
    // Releasing the lock has to start the blinking again, not only restore the default look.
    EXPECT_TRUE(NextChangeTo(ExpressionType::Blink, 4.5));
}

TEST_F(FacialExpressionsTest, AHitBreaksAHeldExpression) {
    Load();
    game::GlobalEvents::BroadcastAimStartEvent();
    // The aim has not ended, so the lock is still set when the hit arrives.
    Hit(16);
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Ouch);
    EXPECT_FALSE(face->IsExpressionLocked());
    // The face returns to Default and not to ChargingUp: the hit drops the held expression for
    // good.
    EXPECT_TRUE(NextChangeTo(ExpressionType::Default, 0.5));
}

TEST_F(FacialExpressionsTest, ALaunchEndsTheChargeAndTheClearBeams) {
    Load();
    game::GlobalEvents::BroadcastAimStartEvent();
    // Sent without an aim end first, so the launch alone must release the charge.
    game::GlobalEvents::BroadcastLaunchEvent({1, 0}, 12);
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Default);
    EXPECT_FALSE(face->IsExpressionLocked());

    game::GlobalEvents::BroadcastCourceClearEvent();
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Happy);
    EXPECT_EQ(renderer->Art, face->Happy);
    // Happy is held like the charge, so no blink breaks into it.
    EXPECT_FALSE(NextChangeTo(ExpressionType::Blink, 12));
}

TEST_F(FacialExpressionsTest, AFaceWithoutHappyArtShowsItsDefaultArtOnTheClear) {
    Load({.happyArt = false});
    game::GlobalEvents::BroadcastCourceClearEvent();
    // The expression is still Happy and only the picture falls back, so code that asks for the
    // expression sees no difference.
    EXPECT_EQ(face->CurrentExpression(), ExpressionType::Happy);
    EXPECT_EQ(renderer->Art, face->Default);
}

TEST_F(FacialExpressionsTest, TheFaceIgnoresTheEventsOfAnotherTeamsTurn) {
    struct Case {
        Team listenTo;
        Team turn;
        bool reacts;
    };
    // The face reacts only when it listens to the team whose turn it is. None is the exception: it
    // does not react even when the turn is None as well.
    for (Case c : {Case{Team::Player, Team::AI, false}, Case{Team::AI, Team::AI, true},
                   Case{Team::AI, Team::Player, false}, Case{Team::None, Team::None, false}}) {
        Load({.listenTo = c.listenTo});
        // Set after Load, which has just replaced the state object.
        state->CurrentTeam = c.turn;
        game::GlobalEvents::BroadcastAimStartEvent();
        game::GlobalEvents::BroadcastCourceClearEvent();
        // One change to ChargingUp for the aim and one to Happy for the clear make 2.
        EXPECT_EQ(CountChangesTo(ExpressionType::ChargingUp) + CountChangesTo(ExpressionType::Happy),
                  c.reacts ? 2 : 0)
            << engine::EnumName(c.listenTo) << " on the turn of " << engine::EnumName(c.turn);
        // Load keeps old changes, so the 2 of the reacting case would otherwise spoil the 0
        // expected of the next.
        changes.clear();
    }
}

TEST_F(FacialExpressionsTest, SettingTheExpressionShownKeepsItsLock) {
    Load();
    face->SetExpression(ExpressionType::ChargingUp);
    // Each call locks what it sets, Default included. Going back to the default look is therefore
    // not a release.
    face->SetExpression(ExpressionType::Default);
    EXPECT_TRUE(face->IsExpressionLocked());
    // The launch's Default is the expression shown: the face stays held and does not blink.
    game::GlobalEvents::BroadcastLaunchEvent({1, 0}, 12);
    // When a launch finds ChargingUp on show, its Default is a real change and the lock goes. Here
    // nothing changes, so nothing is unlocked.
    EXPECT_TRUE(face->IsExpressionLocked());
    EXPECT_FALSE(NextChangeTo(ExpressionType::Blink, 12));
}

}  // namespace
