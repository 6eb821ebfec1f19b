// The course selection played headless by the executable with scripted input: a click on the
// first course opens its info dialog, a click on play fades out and loads the course.

#include <gtest/gtest.h>

#include <optional>

#include "support/scripted_game.hpp"

namespace {

using nlohmann::json;

// Fractions of the 1280 x 720 screen: the first course button, and the dialog's play button.
const json kFirstCourse = {0.27, 0.2};
const json kPlayButton = {0.5, 0.273};

TEST(CourseSelectRunTest, AClickOnACourseOpensItsInfoAndPlayStartsIt) {
    json script = json::array();
    testing_support::Click(script, 1.5, kFirstCourse);
    testing_support::Click(script, 2.5, kPlayButton);
    testing_support::ScriptedGame game;
    testing_support::GameRun run = game.Play(script, "--no-render --scene Scene-CourseSelect --seconds 5");
    ASSERT_EQ(run.exitCode, 0) << game.Output();

    // The play button can be hit only once the dialog is open.
    std::optional<double> leaving = testing_support::RealTimeOf(
        run.trace, [](const json& l) { return l.contains("fade") && l["fade"]["to"] == 1; });
    std::optional<double> loaded = testing_support::RealTimeOf(
        run.trace, [](const json& l) { return testing_support::IsSceneLoad(l, "Scene-Course-1-1"); });
    ASSERT_TRUE(leaving) << "play did not start the course";
    EXPECT_NEAR(*leaving, 2.55, 0.05);
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(*loaded - *leaving, 1.5, 0.05);
}

}  // namespace
