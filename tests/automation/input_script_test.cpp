// Scripted input reaches the named buttons and the pointer at the right frames.

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace {

TEST(InputScriptTest, EventsApplyAtTheFirstFrameThatReachesTheirTime) {
    engine::InputEvent press{0.05, engine::Vec2(0.5f, 0.25f), "Tap", ""};
    engine::InputEvent release{0.1, engine::Vec2(0.25f, 0.25f), "", "Tap"};
    auto script = engine::InputScript::FromEvents({release, press});
    engine::Input input;
    const engine::Vec2 screen(1280, 720);
    double t = 0;
    auto frame = [&] {
        input.BeginFrame();
        t += 1.0 / 60;
        script.Apply(t, screen, input);
    };
    frame();
    frame();
    EXPECT_FALSE(input.GetButton("Tap"));
    frame();  // 0.05 s
    EXPECT_TRUE(input.GetButtonDown("Tap"));
    EXPECT_EQ(input.pointerPosition(), engine::Vec2(640, 180));
    frame();
    EXPECT_FALSE(input.GetButtonDown("Tap"));
    EXPECT_TRUE(input.GetButton("Tap"));
    frame();
    frame();  // 0.1 s
    EXPECT_TRUE(input.GetButtonUp("Tap"));
    EXPECT_TRUE(script.finished());
}

TEST(InputTest, AConsumedPressHidesItsDownAndItsUpFromGameplay) {
    engine::Input input;
    input.Press("Tap");
    EXPECT_TRUE(input.GetButtonDownUnconsumed("Tap"));
    input.Consume("Tap");
    EXPECT_FALSE(input.GetButtonDown("Tap"));
    input.BeginFrame();
    input.Release("Tap");
    EXPECT_FALSE(input.GetButtonUp("Tap"));
    EXPECT_TRUE(input.GetButtonUpUnconsumed("Tap"));
    input.BeginFrame();
    input.Press("Tap");
    EXPECT_TRUE(input.GetButtonDown("Tap"));
}

}  // namespace
