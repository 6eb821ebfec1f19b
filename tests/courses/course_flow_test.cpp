// A course from start to leaving, played headless by the executable: course 1-1 cleared by its
// committed script shows the course clear screen and records its stars; its restart button
// fades the course in anew, the script clears it again within par; restarted once more, a
// pause in flight holds game time while real time runs, and two more releases of "Menu" leave
// the course for the course selection. Each phase is timed from the trace of the run before
// it, so the runs repeat frame for frame.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_game.hpp"

namespace {

using nlohmann::json;
using testing_support::AppendLater;
using testing_support::Click;
using testing_support::IsDialogOpened;
using testing_support::IsEvent;
using testing_support::IsFade;
using testing_support::Key;
using testing_support::RealTimeOf;

const std::string kScene = "Scene-Course-1-1";
// The restart button of the course clear panel, as a fraction of the 1280 x 720 screen.
const json kRestartButton = {0.355, 0.30};
// Seconds from the course clear to the click on restart: the stars and the stamp are in.
constexpr double kReadTheStars = 4.5;

bool IsSceneLoad(const json& line) {
    return line.contains("scene");
}

class CourseFlowTest : public ::testing::Test {
protected:
    CourseFlowTest()
        : clear(json::parse(
              std::ifstream(std::string(COMETSHOT_TEST_DATA_DIR) + "/clears/" + kScene + ".json"))) {}

    // Plays the script for the given seconds with a fresh data folder; the trace's lines.
    std::vector<json> Run(const json& script, double seconds) {
        testing_support::GameRun run =
            game.Play(script, "--no-render --scene " + kScene + " --seconds " + std::to_string(seconds));
        EXPECT_EQ(run.exitCode, 0) << game.Output();
        return run.trace;
    }

    testing_support::ScriptedGame game;
    json clear;
};

TEST_F(CourseFlowTest, ClearRestartClearWithinParThenPauseInFlightAndLeave) {
    // Cleared: the course clear screen shows and the stars are saved.
    std::vector<json> lines = Run(clear, clear.back()["at"].get<double>() + 20);
    std::optional<double> cleared =
        RealTimeOf(lines, [](const json& l) { return IsEvent(l, "OnCourseClear"); });
    ASSERT_TRUE(cleared) << "the script does not clear " << kScene;
    EXPECT_TRUE(RealTimeOf(lines, [](const json& l) { return IsDialogOpened(l, "CourseClear"); }));

    // Restarted: the course is loaded again and fades in anew.
    json script = clear;
    Click(script, *cleared + kReadTheStars, kRestartButton);
    lines = Run(script, *cleared + kReadTheStars + 4);
    std::optional<double> restarted = RealTimeOf(lines, IsSceneLoad, 2);
    ASSERT_TRUE(restarted) << "the restart button did not restart the course";
    EXPECT_TRUE(
        RealTimeOf(lines, [&](const json& l) { return IsFade(l, 1, 0) && l["realTime"] > *restarted; }));

    // Cleared again within par: the save holds the course with all three stars.
    AppendLater(script, clear, *restarted);
    lines = Run(script, *restarted + *cleared + kReadTheStars);
    std::optional<double> clearedAgain = RealTimeOf(
        lines, [](const json& l) { return IsEvent(l, "OnCourseClear"); }, 2);
    ASSERT_TRUE(clearedAgain) << "the script does not clear the restarted course";
    json saved = game.ReadJson("data/save.json");
    EXPECT_EQ(saved["CourseIds"], json::array({"1-1"}));
    EXPECT_EQ(saved["CourseAchievements"], json::array({7}));

    // Restarted once more, launched, paused in flight: game time stands still while real time
    // runs; the next release arms the exit, the one after starts leaving with the fade.
    Click(script, *clearedAgain + kReadTheStars, kRestartButton);
    lines = Run(script, *clearedAgain + kReadTheStars + 4);
    std::optional<double> third = RealTimeOf(lines, IsSceneLoad, 3);
    ASSERT_TRUE(third);
    AppendLater(script, clear, *third);
    const double launched = *third + clear.back()["at"].get<double>();
    const double paused = launched + 0.5;
    Key(script, paused, "Menu");
    Key(script, paused + 1, "Menu");
    Key(script, paused + 1.5, "Menu");
    lines = Run(script, paused + 4);

    std::optional<double> pausedAt =
        RealTimeOf(lines, [](const json& l) { return IsDialogOpened(l, "GamePaused"); });
    ASSERT_TRUE(pausedAt) << "Menu did not pause the course in flight";
    std::optional<double> gameTimeAtPause;
    double lastRealTime = 0;
    for (const json& line : lines) {
        if (line["realTime"].get<double>() <= *pausedAt || line["realTime"].get<double>() > paused + 2)
            continue;
        if (!gameTimeAtPause) gameTimeAtPause = line["time"].get<double>();
        EXPECT_EQ(line["time"].get<double>(), *gameTimeAtPause) << line.dump();
        lastRealTime = line["realTime"];
    }
    EXPECT_GT(lastRealTime, *pausedAt + 1.4);
    std::optional<double> leaving =
        RealTimeOf(lines, [&](const json& l) { return IsFade(l, 0, 1) && l["realTime"] > *pausedAt; });
    ASSERT_TRUE(leaving) << "two more releases of Menu did not leave the course";
    EXPECT_NEAR(*leaving, paused + 1.55, 0.05);
    // 1.33 s later the course selection replaces the course.
    std::optional<double> left = RealTimeOf(lines, IsSceneLoad, 4);
    ASSERT_TRUE(left);
    EXPECT_EQ(RealTimeOf(lines,
                         [](const json& l) { return testing_support::IsSceneLoad(l, "Scene-CourseSelect"); }),
              left);
    EXPECT_NEAR(*left - *leaving, 1.33, 0.05);
}

}  // namespace
