// The course selection played headless by the executable with scripted input: a click on the
// first course opens its info dialog, a click on play fades out and loads the course.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Fractions of the 1280 x 720 screen: the first course button, and the dialog's play button.
const json kFirstCourse = {0.27, 0.2};
const json kPlayButton = {0.5, 0.273};

json Click(double at, const json& where) {
    return json::array(
        {{{"at", at}, {"pointer", where}, {"press", "Tap"}}, {{"at", at + 0.05}, {"release", "Tap"}}});
}

TEST(CourseSelectRunTest, AClickOnACourseOpensItsInfoAndPlayStartsIt) {
    const fs::path dir = fs::temp_directory_path() / ("cometshot-course-select-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    json script = Click(1.5, kFirstCourse);
    for (const json& e : Click(2.5, kPlayButton))
        script.push_back(e);
    std::ofstream(dir / "input.json") << script.dump();
    const std::string command = std::string(COMETSHOT_EXECUTABLE) +
                                " --headless --no-render --scene Scene-CourseSelect --seconds 5 --input " +
                                (dir / "input.json").string() + " --trace " + (dir / "trace.jsonl").string() +
                                " --data-dir " + (dir / "data").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The play button can be hit only once the dialog is open.
    std::optional<double> leaving, loaded;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string text; std::getline(trace, text);) {
        const json line = json::parse(text);
        const double at = line["realTime"];
        if (line.contains("fade") && line["fade"]["to"] == 1 && !leaving) leaving = at;
        if (line.value("scene", "") == "Scene-Course-1-1") loaded = at;
    }
    fs::remove_all(dir);
    ASSERT_TRUE(leaving) << "play did not start the course";
    EXPECT_NEAR(*leaving, 2.55, 0.05);
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(*loaded - *leaving, 1.5, 0.05);
}

}  // namespace
