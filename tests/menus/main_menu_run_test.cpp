// The game as launched: it opens on the main menu, is played there by a script (a panel opened
// and closed by a click and by "Menu", the language and the display mode changed and saved)
// and quits by "Menu" with exit code 0, well before the run's frame limit.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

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

class MainMenuRunTest : public ::testing::Test {
protected:
    struct Run {
        int exitCode;
        std::vector<json> trace;
    };

    // Launches the game without a scene, as a player does, with the script's input.
    Run Launch(const json& script) {
        std::ofstream(dir.File("input.json")) << script.dump();
        std::string command = std::string(COMETSHOT_EXECUTABLE) + " --headless --no-render --input " +
                              dir.File("input.json") + " --trace " + dir.File("trace.jsonl") +
                              " --data-dir " + dir.File("data") + " --frames " + std::to_string(kFrameLimit) +
                              " > " + dir.File("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        Run run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
        std::ifstream trace(dir.File("trace.jsonl"));
        for (std::string line; std::getline(trace, line);)
            run.trace.push_back(json::parse(line));
        return run;
    }
    static void Click(json& script, double at, const json& where) {
        script.push_back({{"at", at}, {"pointer", where}, {"press", "Tap"}});
        script.push_back({{"at", at + 0.05}, {"release", "Tap"}});
    }
    static void ReleaseMenu(json& script, double at) {
        script.push_back({{"at", at}, {"press", "Menu"}});
        script.push_back({{"at", at + 0.05}, {"release", "Menu"}});
    }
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
    json SavedSettings() const { return json::parse(std::ifstream(dir.File("data/settings.json"))); }

    testing_support::TempDir dir;
};

TEST_F(MainMenuRunTest, OpensOnTheMainMenuAndMenuQuitsWithExitCodeZero) {
    json script = json::array();
    ReleaseMenu(script, 1.5);
    Run run = Launch(script);
    EXPECT_EQ(run.exitCode, 0) << std::ifstream(dir.File("out.txt")).rdbuf();
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front()["scene"], "Scene-MainMenu");
    EXPECT_EQ(Count(Logged(run), "Exiting app"), 1);
    EXPECT_LT(run.trace.back()["frame"].get<int>(), 120);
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
    EXPECT_EQ(run.exitCode, 0) << std::ifstream(dir.File("out.txt")).rdbuf();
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
