// A course from start to leaving, played headless by the executable: course 1-1 cleared by its
// committed script shows the course clear screen and records its stars; its restart button
// fades the course in anew, the script clears it again within par; restarted once more, a
// pause in flight holds game time while real time runs, and two more releases of "Menu" leave
// the course for the course selection. Each phase is timed from the trace of the run before it, so the runs
// repeat frame for frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kScene = "Scene-Course-1-1";
// The restart button of the course clear panel, as a fraction of the 1280 x 720 screen.
const json kRestartButton = {0.355, 0.30};
// Seconds from the course clear to the click on restart: the stars and the stamp are in.
constexpr double kReadTheStars = 4.5;

json ReadJson(const fs::path& path) {
    return json::parse(std::ifstream(path));
}

class CourseFlowTest : public ::testing::Test {
protected:
    CourseFlowTest() : dir(fs::temp_directory_path() / ("cometshot-flow-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        clear = ReadJson(fs::path(COMETSHOT_TEST_DATA_DIR) / "clears" / (kScene + ".json"));
    }
    ~CourseFlowTest() override { fs::remove_all(dir); }

    // Plays the script for the given seconds with a fresh data folder; the trace's lines.
    std::vector<json> Run(const json& script, double seconds) {
        fs::remove_all(dir / "data");
        std::ofstream(dir / "input.json") << script.dump();
        std::string command = std::string(COMETSHOT_EXECUTABLE) + " --headless --no-render --scene " +
                              kScene + " --input " + (dir / "input.json").string() + " --trace " +
                              (dir / "trace.jsonl").string() + " --data-dir " + (dir / "data").string() +
                              " --seconds " + std::to_string(seconds) + " > " + (dir / "out.txt").string() +
                              " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<json> lines;
        std::ifstream trace(dir / "trace.jsonl");
        for (std::string line; std::getline(trace, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    // The events of the clearing script, later by `offset` seconds.
    json Later(const json& events, double offset) const {
        json shifted = events;
        for (json& e : shifted)
            e["at"] = e["at"].get<double>() + offset;
        return shifted;
    }
    static void Append(json& script, const json& events) {
        for (const json& e : events)
            script.push_back(e);
    }
    static json Click(double at, const json& where) {
        return json::array(
            {{{"at", at}, {"pointer", where}, {"press", "Tap"}}, {{"at", at + 0.05}, {"release", "Tap"}}});
    }
    static json MenuRelease(double at) {
        return json::array({{{"at", at}, {"press", "Menu"}}, {{"at", at + 0.05}, {"release", "Menu"}}});
    }
    // The real time of the n-th trace line (from 1) that matches.
    template <class F>
    static std::optional<double> RealTimeOf(const std::vector<json>& lines, F&& matches, int n = 1) {
        for (const json& line : lines)
            if (matches(line) && --n == 0) return line["realTime"].get<double>();
        return std::nullopt;
    }
    static bool IsEvent(const json& line, const char* event) { return line.value("event", "") == event; }
    static bool IsSceneLoad(const json& line) { return line.contains("scene"); }

    fs::path dir;
    json clear;
};

TEST_F(CourseFlowTest, ClearRestartClearWithinParThenPauseInFlightAndLeave) {
    // Cleared: the course clear screen shows and the stars are saved.
    std::vector<json> lines = Run(clear, clear.back()["at"].get<double>() + 20);
    std::optional<double> cleared =
        RealTimeOf(lines, [](const json& l) { return IsEvent(l, "OnCourseClear"); });
    ASSERT_TRUE(cleared) << "the script does not clear " << kScene;
    EXPECT_TRUE(RealTimeOf(lines, [](const json& l) {
        return IsEvent(l, "OnModalDialogOpened") && l["args"]["dialog"] == "CourseClear";
    }));

    // Restarted: the course is loaded again and fades in anew.
    json script = clear;
    Append(script, Click(*cleared + kReadTheStars, kRestartButton));
    lines = Run(script, *cleared + kReadTheStars + 4);
    std::optional<double> restarted = RealTimeOf(lines, IsSceneLoad, 2);
    ASSERT_TRUE(restarted) << "the restart button did not restart the course";
    EXPECT_TRUE(RealTimeOf(lines, [&](const json& l) {
        return l.contains("fade") && l["fade"]["from"] == 1 && l["fade"]["to"] == 0 &&
               l["realTime"] > *restarted;
    }));

    // Cleared again within par: the save holds the course with all three stars.
    Append(script, Later(clear, *restarted));
    lines = Run(script, *restarted + *cleared + kReadTheStars);
    std::optional<double> clearedAgain = RealTimeOf(
        lines, [](const json& l) { return IsEvent(l, "OnCourseClear"); }, 2);
    ASSERT_TRUE(clearedAgain) << "the script does not clear the restarted course";
    json saved = ReadJson(dir / "data" / "save.json");
    EXPECT_EQ(saved["CourseIds"], json::array({"1-1"}));
    EXPECT_EQ(saved["CourseAchievements"], json::array({7}));

    // Restarted once more, launched, paused in flight: game time stands still while real time
    // runs; the next release arms the exit, the one after starts leaving with the fade.
    Append(script, Click(*clearedAgain + kReadTheStars, kRestartButton));
    lines = Run(script, *clearedAgain + kReadTheStars + 4);
    std::optional<double> third = RealTimeOf(lines, IsSceneLoad, 3);
    ASSERT_TRUE(third);
    Append(script, Later(clear, *third));
    const double launched = *third + clear.back()["at"].get<double>();
    const double paused = launched + 0.5;
    Append(script, MenuRelease(paused));
    Append(script, MenuRelease(paused + 1));
    Append(script, MenuRelease(paused + 1.5));
    lines = Run(script, paused + 4);

    std::optional<double> pausedAt = RealTimeOf(lines, [&](const json& l) {
        return IsEvent(l, "OnModalDialogOpened") && l["args"]["dialog"] == "GamePaused";
    });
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
    std::optional<double> leaving = RealTimeOf(lines, [&](const json& l) {
        return l.contains("fade") && l["fade"]["from"] == 0 && l["fade"]["to"] == 1 &&
               l["realTime"] > *pausedAt;
    });
    ASSERT_TRUE(leaving) << "two more releases of Menu did not leave the course";
    EXPECT_NEAR(*leaving, paused + 1.55, 0.05);
    // 1.33 s later the course selection replaces the course.
    std::optional<double> left = RealTimeOf(lines, IsSceneLoad, 4);
    ASSERT_TRUE(left);
    EXPECT_EQ(RealTimeOf(lines, [](const json& l) { return l.value("scene", "") == "Scene-CourseSelect"; }),
              left);
    EXPECT_NEAR(*left - *leaving, 1.33, 0.05);
}

}  // namespace
