// The game as launched: it opens on the main menu, is played there by a script (a panel opened
// and closed by a click and by "Menu", the language and the display mode changed and saved)
// and quits by "Menu" with exit code 0, well before the run's frame limit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scripted_game.hpp"

namespace {

using nlohmann::json;

// The run's limit: a run that does not quit stops here.
constexpr int kFrameLimit = 3000;

// Where the main menu's controls are, as fractions of the 1280 x 720 headless screen from the
// bottom left.
const json kSettingsButton = {0.3516, 0.1694};
const json kAboutButton = {0.5, 0.1694};
const json kLanguageButton = {0.6055, 0.6472};
const json kSettingsClose = {0.7594, 0.8014};
const json kWindowLabel = {0.6484, 0.3056};
const json kExitButton = {0.6484, 0.1694};
// Headless frames last 1/60 s: an event at this time is read in the second frame, the first
// after the one that the start-up benchmark takes as the first interactive frame.
constexpr double kSecondFrame = 1.5 / 60;

class MainMenuRunTest : public ::testing::Test {
protected:
    using Run = testing_support::GameRun;

    // Launches the game without a scene, as a player does, with the script's input.
    Run Launch(const json& script) {
        return game.Play(script, "--no-render --frames " + std::to_string(kFrameLimit));
    }
    static void Click(json& script, double at, const json& where) {
        testing_support::Click(script, at, where);
    }
    static void ReleaseMenu(json& script, double at) { testing_support::Key(script, at, "Menu"); }
    // The log lines of the trace, in order.
    static std::vector<std::string> Logged(const Run& run) {
        std::vector<std::string> lines;
        for (const json& line : run.trace)
            if (line.contains("log")) lines.push_back(line["message"].get<std::string>());
        return lines;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& message) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), message));
    }
    json SavedSettings() const { return game.ReadJson("data/settings.json"); }

    testing_support::ScriptedGame game;
};

TEST_F(MainMenuRunTest, OpensOnTheMainMenuAndMenuQuitsWithExitCodeZero) {
    json script = json::array();
    ReleaseMenu(script, 1.5);
    Run run = Launch(script);
    EXPECT_EQ(run.exitCode, 0) << game.Output();
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front()["scene"], "Scene-MainMenu");
    EXPECT_EQ(Count(Logged(run), "Exiting app"), 1);
    EXPECT_LT(run.trace.back()["frame"].get<int>(), 120);
}

// The first frame is covered by the fade-in, which does not hold the player up: a click from
// the next frame on works.
TEST_F(MainMenuRunTest, TakesAClickFromTheFrameAfterTheFirstWhileTheMenuFadesIn) {
    json script = json::array();
    Click(script, kSecondFrame, kExitButton);
    Run run = Launch(script);
    EXPECT_EQ(run.exitCode, 0) << game.Output();
    EXPECT_EQ(Count(Logged(run), "Exiting app"), 1);
    ASSERT_FALSE(run.trace.empty());
    // Pressed in the second frame, released 0.05 s later: quits within the fade's first tenth.
    EXPECT_LT(run.trace.back()["frame"].get<int>(), 10);
}

TEST_F(MainMenuRunTest, APlayerChangesTheLanguageLooksAtTheCreditsAndQuits) {
    json script = json::array();
    Click(script, 1.0, kSettingsButton);
    Click(script, 2.0, kLanguageButton);
    Click(script, 2.3, kWindowLabel);
    Click(script, 2.6, kSettingsClose);
    Click(script, 3.6, kAboutButton);
    ReleaseMenu(script, 4.6);
    ReleaseMenu(script, 5.6);
    Run run = Launch(script);
    EXPECT_EQ(run.exitCode, 0) << game.Output();
    std::vector<std::string> logged = Logged(run);
    EXPECT_EQ(Count(logged, "Current language set to 'de'"), 1);
    // Saved once, as the settings panel closed; the about panel saves nothing.
    EXPECT_EQ(Count(logged, "Settings saved."), 1);
    EXPECT_EQ(SavedSettings()["CurrentLanguage"], "de");
    EXPECT_EQ(SavedSettings()["Fullscreen"], false);
    EXPECT_EQ(Count(logged, "Exiting app"), 1);
    double quitAt = run.trace.back()["realTime"].get<double>();
    EXPECT_GT(quitAt, 5.6);
    EXPECT_LT(quitAt, 6.0);
}

}  // namespace
