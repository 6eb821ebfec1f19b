// Baking a small content folder: the course's minimap file read off its scene (walls in world
// coordinates, planets with their radii, candy, loose objects, par and second star), the scene
// made to refer to it with its walls in the course's colour and its range ring's line, a
// template's number showing its value; a second bake changes nothing, and the check names a
// stale file with the command that fixes it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bake/bake.hpp"
#include "game/menus/minimap_file.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BakeTest : public ::testing::Test {
protected:
    BakeTest() { fs::copy(fs::path(COMETSHOT_TEST_DATA_DIR) / "bake", content, fs::copy_options::recursive); }
    std::vector<bake::BakedFile> Bake() const {
        return bake::Bake(content.string(), {COMETSHOT_CONTENT_DIR, COMETSHOT_GENERATED_CONTENT_DIR});
    }
    // Runs the command in check mode; its exit code, with what it printed.
    int Check(std::string& output) const {
        const std::string command =
            std::string(COMETSHOT_BAKE_EXECUTABLE) + " --check --content " + content.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        return WEXITSTATUS(pclose(pipe));
    }

    testing_support::TempDataFolder data;
    testing_support::TempDir dir;
    fs::path content = fs::path(dir.path()) / "content";
};

TEST_F(BakeTest, WritesTheCoursesMapAndItsEditTimeValues) {
    const std::vector<std::string> written = bake::WriteStaleFiles(Bake(), content.string());
    EXPECT_EQ(written, (std::vector<std::string>{"maps/Map-7-2.json", "scenes/Scene-Course-7-2.json",
                                                 "templates/number.json"}));

    game::MinimapFileReading map = game::ReadMinimapFile(Read(content / "maps/Map-7-2.json"));
    ASSERT_TRUE(map.file) << map.problem;
    EXPECT_EQ(map.file->PAR, 3);
    EXPECT_EQ(map.file->SecondStar, game::StarOptions::Race);
    ASSERT_EQ(map.file->Walls.size(), 1u);
    EXPECT_EQ(map.file->Walls[0].Origin, engine::Vec3(2, 1, 0));
    ASSERT_EQ(map.file->Walls[0].Vertices.size(), 5u);
    EXPECT_EQ(map.file->Walls[0].Vertices[0], engine::Vec3(-8, -4, 0));  // in world coordinates
    EXPECT_EQ(map.file->Player, (game::MinimapObject{{-4, 3.1f, 0}, 0.5f}));
    EXPECT_EQ(map.file->Goal.Position, engine::Vec3(7, 2, 0));
    EXPECT_EQ(map.file->Planets, (std::vector<game::MinimapObject>{{{-4, 0, 0}, 2.6f}}));
    ASSERT_EQ(map.file->Collectibles.size(), 1u);
    EXPECT_EQ(map.file->Collectibles[0].Position, engine::Vec3(0, 4, 0));
    ASSERT_EQ(map.file->Projectiles.size(), 1u);
    EXPECT_EQ(map.file->Projectiles[0].Position, engine::Vec3(3, -2, 0));

    const json scene = json::parse(Read(content / "scenes/Scene-Course-7-2.json"));
    EXPECT_EQ(scene["objects"][0]["components"][0]["Map"], "maps/Map-7-2.json");
    EXPECT_EQ(scene["objects"][1]["overrides"][""]["LineRenderer"],
              (json{{"StartColor", "#ff4a5a"}, {"EndColor", "#ff4a5a"}}));
    const json& ring = scene["objects"][7]["components"][0];
    EXPECT_EQ(ring["Points"].size(), 31u);  // a quarter circle, 3 degrees apart
    EXPECT_EQ(ring["Loop"], false);
    EXPECT_EQ(ring["StartColor"], "#3ee0ff");

    const json number = json::parse(Read(content / "templates/number.json"));
    EXPECT_EQ(number["components"][0]["SizeDelta"], json::array({20, 40}));
    EXPECT_EQ(number["children"][0]["components"][1]["Frame"], 0);
    EXPECT_EQ(number["children"][0]["components"][0]["SizeDelta"], json::array({0, 40}));
    EXPECT_EQ(number["children"][1]["components"][1]["Frame"], 7);
    // Only the values changed: the template keeps its layout of one member a line.
    EXPECT_NE(Read(content / "templates/number.json").find("\n  \"children\": [\n"), std::string::npos);

    EXPECT_TRUE(bake::StaleFiles(Bake(), content.string()).empty());

    // A map file that is gone is baked again, though the scene still names it.
    fs::remove(content / "maps/Map-7-2.json");
    EXPECT_EQ(bake::StaleFiles(Bake(), content.string()), std::vector<std::string>{"maps/Map-7-2.json"});
}

TEST_F(BakeTest, TheCheckNamesAStaleFileAndTheCommandThatFixesIt) {
    bake::WriteStaleFiles(Bake(), content.string());
    std::string output;
    EXPECT_EQ(Check(output), 0) << output;

    // The course's par changes, its map does not follow.
    const fs::path scene = content / "scenes/Scene-Course-7-2.json";
    std::string text = Read(scene);
    text.replace(text.find("\"PAR\": 3"), 8, "\"PAR\": 4");
    std::ofstream(scene) << text;
    output.clear();
    EXPECT_EQ(Check(output), 1);
    EXPECT_NE(output.find("content/maps/Map-7-2.json is out of date"), std::string::npos) << output;
    EXPECT_NE(output.find("make bake"), std::string::npos) << output;
    EXPECT_EQ(output.find("Scene-Course-7-2.json is out of date"), std::string::npos) << output;
}

}  // namespace
