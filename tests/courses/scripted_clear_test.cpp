// Each course is cleared by its committed input script, played by the executable headless:
// the course clears 4 s after the comet is swallowed, within par and with the second goal,
// so the save records all three stars.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The course clears this long after the swallow, in seconds; the timed waits end at frame
// granularity, so up to two frames later.
constexpr double kClearDelay = 4.0;
constexpr double kFrameSlack = 2.0 / 60.0 + 1e-6;

nlohmann::json ReadJson(const fs::path& path) {
    return nlohmann::json::parse(std::ifstream(path));
}

int ParOf(const std::string& scene) {
    auto j = ReadJson(fs::path(COMETSHOT_CONTENT_DIR) / "scenes" / (scene + ".json"));
    for (auto& object : j["objects"])
        for (auto& c : object.value("components", nlohmann::json::array()))
            if (c["type"] == "CourseProperties") return c["PAR"];
    return 0;
}

// The course's record in the save: the achievements stored beside its id.
int SavedAchievements(const fs::path& save, const std::string& courseId) {
    auto j = ReadJson(save);
    const auto& ids = j["CourseIds"];
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == courseId) return j["CourseAchievements"][i];
    return 0;
}

class ScriptedClearTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptedClearTest, TheScriptClearsTheCourseWithinParFourSecondsAfterTheSwallow) {
    const std::string scene = GetParam();
    fs::path script = fs::path(COMETSHOT_TEST_DATA_DIR) / "clears" / (scene + ".json");
    double lastEvent = ReadJson(script).back()["at"];
    fs::path dir = fs::temp_directory_path() / ("cometshot-clear-" + std::to_string(getpid()) + "-" + scene);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = std::string(COMETSHOT_EXECUTABLE) + " --headless --no-render --scene " + scene +
                          " --input " + script.string() + " --trace " + (dir / "trace.jsonl").string() +
                          " --data-dir " + (dir / "data").string() + " --seconds " +
                          std::to_string(lastEvent + 30) + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    double swallowedAt = -1, clearedAt = -1, zoomedIntoGoalAt = -1;
    int clears = 0, shots = 0;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("swallowed", "") == "Comet") swallowedAt = j["time"];
        if (j.value("cameraMode", "") == "ZoomIntoGoal") zoomedIntoGoalAt = j["time"];
        std::string event = j.value("event", "");
        if (event == "OnTurnStart" && j["args"]["team"] == "Player") shots = j["args"]["turn"];
        if (event == "OnCourseClear") {
            ++clears;
            clearedAt = j["time"];
        }
    }
    ASSERT_GE(swallowedAt, 0) << "the comet was never swallowed";
    ASSERT_EQ(clears, 1);
    EXPECT_GE(clearedAt - swallowedAt, kClearDelay - 1e-6);
    EXPECT_LE(clearedAt - swallowedAt, kClearDelay + kFrameSlack);
    EXPECT_LE(shots, ParOf(scene));
    EXPECT_GE(zoomedIntoGoalAt, swallowedAt) << "the camera did not zoom into the goal";
    constexpr int kAllStars = 7;  // the clear, par and the second goal
    EXPECT_EQ(
        SavedAchievements(dir / "data" / "save.json", scene.substr(std::string("Scene-Course-").size())),
        kAllStars);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Courses, ScriptedClearTest,
                         ::testing::Values("Scene-Course-1-1", "Scene-Course-1-2", "Scene-Course-1-3",
                                           "Scene-Course-1-4", "Scene-Course-1-5", "Scene-Course-2-1",
                                           "Scene-Course-2-2", "Scene-Course-2-3", "Scene-Course-2-4"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
