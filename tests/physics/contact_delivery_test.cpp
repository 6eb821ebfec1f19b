// Contacts and trigger areas reach every component of both objects of each side, after the
// physics step, with what the impact was like; taking things out of the simulation ends their
// contacts at once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

// Records what reaches it, and may change the world in reaction as the game does.
class ContactProbe : public engine::Component {
public:
    struct Entry {
        bool enter;
        engine::Collision2D collision;
        Vec2 ownBodyPosition;    // read from the body in the handler
        Vec2 ownObjectPosition;  // read from the transform in the handler
    };
    std::vector<Entry> collisions;
    std::vector<std::pair<bool, engine::Collider2D*>> triggers;
    bool changeWorldOnContact = false;

    void OnCollisionEnter(const engine::Collision2D& c) override { Note(true, c); }
    void OnCollisionExit(const engine::Collision2D& c) override { Note(false, c); }
    void OnTriggerEnter(engine::Collider2D& other) override { triggers.push_back({true, &other}); }
    void OnTriggerExit(engine::Collider2D& other) override { triggers.push_back({false, &other}); }

private:
    void Note(bool enter, const engine::Collision2D& c) {
        Vec2 bodyPosition = c.ownRigidbody ? c.ownRigidbody->position() : Vec2(0);
        collisions.push_back({enter, c, bodyPosition, Vec2(c.ownCollider->transform().position())});
        if (enter && changeWorldOnContact) {
            // Box2D aborts on both inside its callbacks.
            auto& spawned = world().CreateUninitialized("Spawned");
            spawned.AddComponent<engine::Rigidbody2D>();
            spawned.AddComponent<engine::CircleCollider2D>();
            spawned.Initialize();
            if (c.rigidbody) c.rigidbody->SetSimulated(false);
        }
    }
};
ENGINE_COMPONENT(ContactProbe);

const json kProbe = {{"type", "ContactProbe"}};
const json kDisabledProbe = {{"type", "ContactProbe"}, {"enabled", false}};

class ContactDeliveryTest : public ::testing::Test {
protected:
    // A ball (body on "Ball", its collider on the child "Shell") heading down at 5 units per
    // second onto a static ground box whose top is at y = 0.
    void SetUp() override {
        ground = &t.Build(Object("Ground", {0, -0.5f}, {Box({10, 1}), kProbe}));
        ball = &t.Build(Object("Ball", {0, 0.7f}, {Rigidbody(), kProbe},
                               {Object("Shell", {0, 0}, {Circle(0.5f), kDisabledProbe})}));
        shell = &ball->transform().Find("Shell")->gameObject();
        ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -5});
    }
    static ContactProbe& Probe(engine::GameObject* o) { return *o->GetComponent<ContactProbe>(); }
    void StepUntilTouching() {
        for (int i = 0; i < 20 && Probe(ground).collisions.empty(); ++i)
            t.Steps(1);
        ASSERT_FALSE(Probe(ground).collisions.empty());
    }

    testing_support::TestWorld t;
    engine::GameObject* ground;
    engine::GameObject* ball;
    engine::GameObject* shell;
};

TEST_F(ContactDeliveryTest, ABeginningContactReachesBothObjectsOfEachSideWithTheImpactVelocity) {
    StepUntilTouching();
    auto* ballBody = ball->GetComponent<engine::Rigidbody2D>();
    auto* shellCollider = shell->GetComponent<engine::CircleCollider2D>();
    auto* groundCollider = ground->GetComponent<engine::BoxCollider2D>();

    for (engine::GameObject* ballSide : {ball, shell}) {  // the shell's probe is disabled
        ASSERT_EQ(Probe(ballSide).collisions.size(), 1u) << ballSide->name();
        const auto& c = Probe(ballSide).collisions[0].collision;
        EXPECT_EQ(c.collider, groundCollider);
        EXPECT_EQ(c.rigidbody, nullptr);
        EXPECT_EQ(&c.gameObject(), ground);
        EXPECT_EQ(c.ownCollider, shellCollider);
        EXPECT_EQ(c.ownRigidbody, ballBody);
        EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-5f);
        EXPECT_NEAR(c.relativeVelocity.y, 5, 1e-4f);  // no gravity or damping: still the launch speed
    }
    ASSERT_EQ(Probe(ground).collisions.size(), 1u);
    const auto& fromGround = Probe(ground).collisions[0].collision;
    EXPECT_EQ(fromGround.collider, shellCollider);
    EXPECT_EQ(fromGround.rigidbody, ballBody);
    EXPECT_EQ(&fromGround.gameObject(), ball);  // the body's object, not the shell
    EXPECT_NEAR(fromGround.relativeVelocity.y, -5, 1e-4f);
    ASSERT_GE(fromGround.contactCount, 1);
    EXPECT_NEAR(fromGround.contacts[0].point.y, 0, 0.1f);  // on the ground's top, within the slop
    EXPECT_TRUE(fromGround.contacts[0].enabled);
}

TEST_F(ContactDeliveryTest, HandlersRunAfterTheStepAndMayChangeTheWorld) {
    Probe(ground).changeWorldOnContact = true;
    StepUntilTouching();
    const auto& entry = Probe(ball).collisions.at(0);
    // The body has written its placement back before the handlers run.
    EXPECT_EQ(entry.ownBodyPosition, entry.ownObjectPosition);
    EXPECT_NE(t.world.Find("Spawned"), nullptr);
    // Taking the ball out of the simulation in the handler ended the contact at once.
    ASSERT_EQ(Probe(ball).collisions.size(), 2u);
    EXPECT_FALSE(Probe(ball).collisions[1].enter);
    EXPECT_FALSE(Probe(ground).collisions.back().enter);
}

struct TakeOut {
    const char* what;
    void (*apply)(engine::GameObject& ball, engine::GameObject& shell);
};

class TakingOutTest : public ContactDeliveryTest, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(TakingOutTest, EndsTheContactAtOnceOnBothSides) {
    StepUntilTouching();
    GetParam().apply(*ball, *shell);
    // Delivered before any further step.
    ASSERT_FALSE(Probe(ground).collisions.back().enter);
    EXPECT_FALSE(Probe(ball).collisions.back().enter);
    EXPECT_EQ(Probe(ground).collisions.back().collision.collider,
              shell->GetComponent<engine::CircleCollider2D>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakingOutTest,
    ::testing::Values(TakeOut{"BodyNotSimulated",
                              [](auto& b, auto&) {
                                  b.template GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
                              }},
                      TakeOut{"ColliderDisabled",
                              [](auto&, auto& s) {
                                  s.template GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
                              }},
                      TakeOut{"ObjectDeactivated", [](auto& b, auto&) { b.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ContactDeliveryTest, TriggerAreasReportEntryAndExitWithTheOtherCollider) {
    auto& area = t.Build(Object("Area", {0, -3}, {Box({4, 1}, {{"IsTrigger", true}}), kProbe}));
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    ball->transform().SetPosition({0, -1, 0});  // teleported below the ground, above the area
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -10});
    t.Steps(60);
    auto* areaCollider = area.GetComponent<engine::BoxCollider2D>();
    auto* shellCollider = shell->GetComponent<engine::CircleCollider2D>();
    using Seen = std::vector<std::pair<bool, engine::Collider2D*>>;
    EXPECT_EQ(Probe(&area).triggers, (Seen{{true, shellCollider}, {false, shellCollider}}));
    EXPECT_EQ(Probe(ball).triggers, (Seen{{true, areaCollider}, {false, areaCollider}}));
    EXPECT_TRUE(Probe(&area).collisions.empty());  // a trigger area pushes nothing
}

TEST_F(ContactDeliveryTest, ACollidersCurrentContactsCanBeRead) {
    StepUntilTouching();
    std::array<engine::ContactPoint2D, 4> points;
    int count = ground->GetComponent<engine::BoxCollider2D>()->GetContacts(points);
    ASSERT_GE(count, 1);
    EXPECT_NEAR(points[0].point.x, 0, 0.05f);
    EXPECT_NEAR(points[0].point.y, 0, 0.1f);
    ball->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
    EXPECT_EQ(ground->GetComponent<engine::BoxCollider2D>()->GetContacts(points), 0);
}

}  // namespace
