// Joints: a hinge held by its limits, a slider driven by its motor and reversed by writing the
// motor back, and a tow rope connected at run time.

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/slider_joint_2d.hpp"
#include "engine/physics/tow_joint_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

class JointTest : public ::testing::Test {
protected:
    testing_support::TestWorld t;
};

TEST_F(JointTest, AHingeTurnsAboutItsAnchorWithinItsLimits) {
    // A paddle 2 long, hinged to the world at its left end, its motor turning it up.
    auto& paddle = t.Build(Object("Paddle", {1, 0},
                                  {Rigidbody(),
                                   Box({2, 0.2f}),
                                   {{"type", "HingeJoint2D"},
                                    {"Anchor", {-1, 0}},
                                    {"UseLimits", true},
                                    {"LowerAngle", 0},
                                    {"UpperAngle", 90},
                                    {"UseMotor", true},
                                    {"Motor", {{"Speed", 180}, {"MaxForce", 100}}}}}));
    auto* body = paddle.GetComponent<engine::Rigidbody2D>();
    auto* hinge = paddle.GetComponent<engine::HingeJoint2D>();
    t.Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), 90, 1);
    EXPECT_NEAR(body->position().x, 0, 0.05f);  // the paddle's centre swung up around the anchor
    EXPECT_NEAR(body->position().y, 1, 0.05f);
    hinge->SetLimits(-45, -45);  // both limits at one angle: the paddle is swung there
    t.Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -45, 1);
}

TEST_F(JointTest, ASliderMotorDrivesAlongItsLineAndReversesWhenItsSpeedIsNegated) {
    auto& girder = t.Build(Object("Girder", {0, 0},
                                  {Rigidbody(),
                                   Box({0.5f, 2}),
                                   {{"type", "SliderJoint2D"},
                                    {"Angle", 90},
                                    {"UseMotor", true},
                                    {"Motor", {{"Speed", 2}, {"MaxForce", 1000}}},
                                    {"UseLimits", true},
                                    {"LowerTranslation", -1},
                                    {"UpperTranslation", 3}}}));
    auto* body = girder.GetComponent<engine::Rigidbody2D>();
    auto* slider = girder.GetComponent<engine::SliderJoint2D>();
    body->AddImpulse({5, 0});  // pushed across the line: the slider holds it
    t.Steps(50);
    EXPECT_NEAR(body->position().x, 0, 1e-3f);
    EXPECT_NEAR(slider->jointTranslation(), 2, 0.05f);
    t.Steps(100);
    EXPECT_NEAR(slider->jointTranslation(), 3, 0.02f);  // held at the upper limit
    engine::JointMotor2D motor = slider->motor();
    slider->SetMotor({-motor.Speed, motor.MaxForce});
    t.Steps(150);
    EXPECT_NEAR(slider->jointTranslation(), -1, 0.02f);
    EXPECT_EQ(slider->motor(), (engine::JointMotor2D{-2, 1000}));
}

TEST_F(JointTest, ATowRopeConnectedAtRunTimeDragsItsLoadWithinItsLength) {
    auto& comet = t.Build(Object("Comet", {0, 0}, {Rigidbody(), Circle(0.5f)}));
    auto& suitcase = t.Build(Object("Suitcase", {0, -1},
                                    {Rigidbody({{"LinearDamping", 2}}),
                                     Box({0.5f, 0.5f}),
                                     {{"type", "TowJoint2D"},
                                      {"enabled", false},
                                      {"MaxLength", 1.5f},
                                      {"AutoConfigureConnectedAnchor", false}}}));
    auto* cometBody = comet.GetComponent<engine::Rigidbody2D>();
    auto* rope = suitcase.GetComponent<engine::TowJoint2D>();
    auto distance = [&] {
        return glm::distance(cometBody->position(), Vec2(suitcase.transform().position()));
    };

    cometBody->SetVelocity({5, 0});
    t.Steps(25);
    EXPECT_EQ(suitcase.transform().position(), engine::Vec3(0, -1, 0));  // not yet connected

    rope->SetConnectedBody(cometBody);
    rope->SetEnabled(true);
    float farthest = 0;
    for (int i = 0; i < 100; ++i) {
        cometBody->SetVelocity({5, 0});
        t.Steps(1);
        farthest = std::max(farthest, distance());
    }
    EXPECT_LE(farthest, 1.5f + 0.02f);
    EXPECT_GT(suitcase.transform().position().x, 5);  // towed along behind the comet
    EXPECT_LT(suitcase.transform().position().x, cometBody->position().x);

    rope->SetEnabled(false);
    t.Steps(100);
    EXPECT_GT(distance(), 3);  // let go: the comet flies on alone
}

}  // namespace
