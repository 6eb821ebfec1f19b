// Minimap files: the documented form reads back field for field, optional lists may be missing
// or null, writing and reading again gives the same file, and a malformed file is refused with
// the member at fault named.

#include <gtest/gtest.h>

#include "game/menus/minimap_file.hpp"
#include "support/param_name.hpp"

namespace {

using game::MinimapFile;
using game::ReadMinimapFile;

// A closed square of side 20 around the origin. It has five vertices because the last repeats the
// first, so the reading test counts 5 rather than 4 and finds (10, 10, 0) at index 2. The text is
// one array element without a trailing comma, ready to be spliced between the brackets of "Walls".
constexpr const char* kSquareWall =
    R"({"Origin":{"x":0,"y":0,"z":0},"Vertices":[{"x":-10,"y":-10,"z":0},{"x":10,"y":-10,"z":0},)"
    R"({"x":10,"y":10,"z":0},{"x":-10,"y":10,"z":0},{"x":-10,"y":-10,"z":0}],"IsMoving":false})";

// Builds the smallest course the reader accepts. The extra text goes in just before the closing
// brace, so it must start with a comma and hold whole members. It may repeat a member already
// present: the UnknownSecondStar case adds a second "SecondStar" of 9 and expects the reader to
// judge that one, not the 0 before it.
std::string SmallCourse(const std::string& extra = "") {
    return std::string(R"({"PAR":3,"SecondStar":0,"Walls":[)") + kSquareWall +
           R"(],"Player":{"Position":{"x":-5,"y":0,"z":0},"Radius":1},"Goal":{"Position":{"x":5,"y":0,"z":0},"Radius":2})" +
           extra + "}";
}

TEST(MinimapFileTest, ReadsTheDocumentedExampleWithMissingListsEmpty) {
    game::MinimapFileReading reading = ReadMinimapFile(SmallCourse());
    // Stops the test here on a refusal, since the next line dereferences the result.
    ASSERT_TRUE(reading.file) << reading.problem;
    const MinimapFile& file = *reading.file;
    EXPECT_EQ(file.PAR, 3);
    EXPECT_EQ(file.SecondStar, game::StarOptions::Candy);
    ASSERT_EQ(file.Walls.size(), 1u);
    EXPECT_EQ(file.Walls[0].Vertices.size(), 5u);
    EXPECT_EQ(file.Walls[0].Vertices[2], engine::Vec3(10, 10, 0));
    EXPECT_FALSE(file.Walls[0].IsMoving);
    EXPECT_EQ(file.Player.Position, engine::Vec3(-5, 0, 0));
    EXPECT_EQ(file.Goal.Radius, 2);
    EXPECT_TRUE(file.Planets.empty());
    EXPECT_TRUE(file.ElectricWalls.empty());

    // Covers three further forms at once: a null list, a list present but empty, and a member the
    // reader does not know, none of which may cause a refusal.
    reading = ReadMinimapFile(SmallCourse(R"(,"Planets":null,"Teleports":[],"Unknown":{"x":1})"));
    ASSERT_TRUE(reading.file) << reading.problem;
    EXPECT_TRUE(reading.file->Planets.empty());
}

TEST(MinimapFileTest, WritesAFileThatReadsBackTheSame) {
    // Dereferenced unchecked, so this relies on the small course being readable, which the test
    // above asserts.
    MinimapFile file = *ReadMinimapFile(SmallCourse()).file;
    file.SecondStar = game::StarOptions::Race;
    file.Planets = {{{1.5f, -2.25f, 0}, 2.6f}};
    file.Collectibles = {{{0.1f, 0.3f, 0}, 0.4f}};
    file.ElectricWalls = {{{3, 4, 0}, {{2, 4, 0}, {4, 4, 0}}, true}};
    file.Teleports = {{{-1, -1, 0}, 1}};
    const std::string text = game::WriteMinimapFile(file);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 2.6f is not exactly 2.6; widened to double it would print as 2.5999999..., so the writer has
    // to give the short decimal form.
    EXPECT_NE(text.find(R"("Radius":2.6)"), std::string::npos) << text;
    game::MinimapFileReading reading = ReadMinimapFile(text);
    ASSERT_TRUE(reading.file) << reading.problem;
    EXPECT_EQ(*reading.file, file);
    // Equal structs could still be written differently; comparing the texts also pins the form and
    // order of the output.
    EXPECT_EQ(game::WriteMinimapFile(*reading.file), text);
}

struct MalformedCase {
    const char* name;
    std::string text;
    const char* problem;
};

class MalformedMinimapFileTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedMinimapFileTest, IsRefusedNamingTheProblem) {
    game::MinimapFileReading reading = ReadMinimapFile(GetParam().text);
    EXPECT_FALSE(reading.file);
    // Looks for a fragment, so the reader may word the rest of its message freely. An empty
    // fragment would match anything.
    EXPECT_NE(reading.problem.find(GetParam().problem), std::string::npos) << reading.problem;
}

// NoWalls lacks the goal too, yet the walls must be the member named. In WallsOnOneLine both
// vertices lie at y 2, so the walls are 6 wide but 0 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMinimapFileTest,
    ::testing::Values(
        MalformedCase{"NotJson", "{\"Walls\":[", "not well-formed JSON"},
        MalformedCase{"NotAnObject", "[1, 2]", "top level must be an object"},
        MalformedCase{"NoWalls", R"({"Player":{"Position":{"x":0,"y":0,"z":0},"Radius":1}})", "no \"Walls\""},
        MalformedCase{"NoGoal",
                      std::string(R"({"Walls":[)") + kSquareWall +
                          R"(],"Player":{"Position":{"x":0,"y":0,"z":0},"Radius":1}})",
                      "no \"Goal\""},
        MalformedCase{
            "VertexOfText",
            SmallCourse(
                R"(,"ElectricWalls":[{"Origin":{"x":0,"y":0,"z":0},"Vertices":[{"x":0,"y":"up","z":0}],"IsMoving":true}])"),
            "\"ElectricWalls\"[0].\"Vertices\"[0].\"y\" must be a number"},
        MalformedCase{"PlanetWithoutRadius", SmallCourse(R"(,"Planets":[{"Position":{"x":0,"y":0,"z":0}}])"),
                      "\"Planets\"[0] has no \"Radius\""},
        MalformedCase{"UnknownSecondStar", SmallCourse(R"(,"SecondStar":9)"),
                      "\"SecondStar\" must be 0 to 4"},
        MalformedCase{
            "WallsOnOneLine",
            R"({"Walls":[{"Origin":{"x":0,"y":0,"z":0},"Vertices":[{"x":-1,"y":2,"z":0},{"x":5,"y":2,"z":0}],"IsMoving":false}],)"
            R"("Player":{"Position":{"x":0,"y":0,"z":0},"Radius":1},"Goal":{"Position":{"x":1,"y":0,"z":0},"Radius":1}})",
            "span no area"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
