// Scripted input reaches the named buttons and the pointer at the right frames.

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/json/content_error.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace {

// Checks scripted input from both ends: events applied to an Input frame by frame, and script
// files that Load must refuse with an error naming file, place and problem. The last test leaves
// scripts aside and drives Input directly, to show how a consumed press is hidden from the plain
// queries but not from the Unconsumed ones. Throughout, BeginFrame opens a new frame, and the down
// and up answers hold for one frame only.
TEST(InputScriptTest, EventsApplyAtTheFirstFrameThatReachesTheirTime) {
    engine::InputEvent press{0.05, engine::Vec2(0.5f, 0.25f), "Tap", ""};
    engine::InputEvent release{0.1, engine::Vec2(0.25f, 0.25f), "", "Tap"};
    // Given with the later event first, so the test also shows that the order of the list does not
    // matter.
    auto script = engine::InputScript::FromEvents({release, press});
    engine::Input input;
    const engine::Vec2 screen(1280, 720);
    double t = 0;
    auto frame = [&] {
        // Must come before Apply: it ends the previous frame's down and up, and called afterwards
        // it would wipe out those the script has just set.
        input.BeginFrame();
        t += 1.0 / 60;
        script.Apply(t, screen, input);
    };
    frame();
    frame();
    EXPECT_FALSE(input.GetButton("Tap"));
    frame();  // 0.05 s
    EXPECT_TRUE(input.GetButtonDown("Tap"));
    // Fractions of the screen become pixels: 0.5 x 1280 = 640 and 0.25 x 720 = 180.
    EXPECT_EQ(input.pointerPosition(), engine::Vec2(640, 180));
    frame();
    EXPECT_FALSE(input.GetButtonDown("Tap"));
    EXPECT_TRUE(input.GetButton("Tap"));
    frame();
    frame();  // 0.1 s
    EXPECT_TRUE(input.GetButtonUp("Tap"));
    EXPECT_TRUE(script.finished());
}

struct BadScript {
    const char* description;
    const char* text;
    // JSON pointer to the faulty value: "/0/at" is the member "at" of the first event.
    const char* pointer;
    const char* problem;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsAContentErrorAtTheEvent) {
    const BadScript& bad = GetParam();
    testing_support::TempDir dir;
    std::string path = dir.Write("script.json", bad.text);
    try {
        engine::InputScript::Load(path);
        // Reached only if Load accepts the script. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.pointer(), bad.pointer);
        EXPECT_NE(e.problem().find(bad.problem), std::string::npos) << e.what();
    }
}

// 1e39 is a valid double but exceeds the largest float, about 3.4e38. For a misspelt member the
// pointer ends in the key as written, for a misspelt button in the member that holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    ::testing::Values(BadScript{"pointer beyond a float", R"([{"at": 1, "pointer": [1e39, 0.5]}])",
                                "/0/pointer", "fractions of the screen, 0 to 1"},
                      BadScript{"pointer off the screen", R"([{"at": 1, "pointer": [0.5, -0.5]}])",
                                "/0/pointer", "fractions of the screen, 0 to 1"},
                      BadScript{"time before the start", R"([{"at": -1, "press": "Tap"}])", "/0/at",
                                "expected seconds, 0 or more"},
                      BadScript{"misspelt member", R"([{"at": 1, "pres": "Tap"}])", "/0/pres",
                                "(did you mean \"press\"?)"},
                      BadScript{"misspelt button", R"([{"at": 1, "release": "Sumbit"}])", "/0/release",
                                "unknown button \"Sumbit\" (did you mean \"Submit\"?)"}),
    [](const auto& info) { return testing_support::ParamName(info.param.description); });

TEST(InputTest, AConsumedPressHidesItsDownAndItsUpFromGameplay) {
    engine::Input input;
    input.Press("Tap");
    EXPECT_TRUE(input.GetButtonDownUnconsumed("Tap"));
    input.Consume("Tap");
    EXPECT_FALSE(input.GetButtonDown("Tap"));
    // The consumption outlasts the frame of the press: the release in this later frame is hidden
    // too.
    input.BeginFrame();
    input.Release("Tap");
    EXPECT_FALSE(input.GetButtonUp("Tap"));
    EXPECT_TRUE(input.GetButtonUpUnconsumed("Tap"));
    input.BeginFrame();
    // A new press starts afresh and is visible again without any call to undo Consume.
    input.Press("Tap");
    EXPECT_TRUE(input.GetButtonDown("Tap"));
}

}  // namespace
