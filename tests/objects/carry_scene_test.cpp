// The carry test scene played through the executable with its input script: the first shot
// collects two candies and hooks the astronaut, whom the spacecraft takes in (the second, for
// the eye, tows the suitcase). Guards the object templates' wiring (trigger areas, tow joints,
// the range ring) as a player meets it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(CarrySceneTest, OneShotCollectsTwoCandiesAndBringsTheAstronautHome) {
    fs::path script = fs::path(COMETSHOT_TEST_DATA_DIR) / "carry" / "Scene-Test-Carry.json";
    fs::path dir = fs::temp_directory_path() / ("cometshot-carry-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = std::string(COMETSHOT_EXECUTABLE) +
                          " --headless --no-render --scene Scene-Test-Carry --seconds 16 --input " +
                          script.string() + " --trace " + (dir / "trace.jsonl").string() + " --data-dir " +
                          (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<int> counts;
    std::vector<double> times;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("event", "") != "OnPhotonCollected") continue;
        counts.push_back(j["args"]["count"]);
        times.push_back(j["time"]);
    }
    // Two candies in flight, then the astronaut 1.5 s after the craft reached out for it.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LT(times[1], 3.0);
    EXPECT_LT(times[2], 6.0);
    fs::remove_all(dir);
}

}  // namespace
