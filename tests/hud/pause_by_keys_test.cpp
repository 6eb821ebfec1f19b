// A course paused, resumed, restarted and left with the keyboard's buttons alone ("Menu", the
// arrows and "Submit"), played headless by the executable from a script.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

// A press and release of a button, 0.05 s apart.
void Key(json& script, double at, const char* button) {
    script.push_back({{"at", at}, {"press", button}});
    script.push_back({{"at", at + 0.05}, {"release", button}});
}

TEST(PauseByKeysTest, ACourseIsPausedResumedRestartedAndLeftWithoutThePointer) {
    testing_support::TempDir dir;
    json script = json::array();
    Key(script, 2.0, "Menu");    // pause
    Key(script, 2.8, "Down");    // shows the focus, on Resume
    Key(script, 3.2, "Submit");  // resume
    Key(script, 4.5, "Menu");    // pause again: the focus comes back to Resume
    Key(script, 5.3, "Right");   // Restart
    Key(script, 5.6, "Submit");  // restart: the course is loaded again about 2 s later
    Key(script, 9.0, "Menu");    // pause the restarted course
    Key(script, 9.8, "Right");
    Key(script, 10.0, "Right");   // Leave
    Key(script, 10.3, "Submit");  // leave for the course selection
    std::ofstream(dir.File("input.json")) << script.dump();
    std::string command = std::string(COMETSHOT_EXECUTABLE) +
                          " --headless --no-render --scene Scene-Course-1-1 --seconds 12.5 --input " +
                          dir.File("input.json") + " --trace " + dir.File("trace.jsonl") + " --data-dir " +
                          dir.File("data") + " > " + dir.File("out.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<double> paused, resumed, loads, covers, left;
    std::ifstream trace(dir.File("trace.jsonl"));
    for (std::string text; std::getline(trace, text);) {
        json line = json::parse(text);
        double at = line["realTime"];
        if (line.value("event", "") == "OnModalDialogOpened" && line["args"]["dialog"] == "GamePaused")
            paused.push_back(at);
        if (line.value("dialogClosed", "") == "GamePaused") resumed.push_back(at);
        if (line.contains("scene")) loads.push_back(at);
        if (line.contains("fade") && line["fade"]["from"] == 0 && line["fade"]["to"] == 1)
            covers.push_back(at);
        if (line.value("scene", "") == "Scene-CourseSelect") left.push_back(at);
    }
    ASSERT_EQ(paused.size(), 3u) << "Menu paused the course three times";
    EXPECT_NEAR(paused[0], 2.05, 0.02) << "on the release of Menu";
    ASSERT_EQ(resumed.size(), 1u) << "Submit on the focused Resume resumed";
    EXPECT_NEAR(resumed[0], 3.2, 0.05);
    ASSERT_EQ(loads.size(), 3u) << "Right and Submit restarted the course, then it was left";
    EXPECT_NEAR(loads[1], 5.6 + 0.6 + 1.33, 0.1);
    ASSERT_EQ(covers.size(), 2u) << "the restart's fade, then the leaving one";
    EXPECT_NEAR(covers[1], 10.3, 0.05);
    // Leaving lands on the course selection.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0] - covers[1], 1.33, 0.1);
}

}  // namespace
