// The minimap view: the walls' box scaled and centred into the rectangle (and the parent fitted
// to it), markers placed and sized by that mapping, walls closed exactly when they end where they
// start, the comet's marker and pushed objects followed while collected candy disappears, and a
// missing or malformed file leaving no map at all, or an empty one.

#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/course_minimap.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using game::CourseMinimap;
using nlohmann::json;

json Vector(float x, float y) {
    return {{"x", x}, {"y", y}, {"z", 0}};
}

json Object(float x, float y, float radius = 1) {
    return {{"Position", Vector(x, y)}, {"Radius", radius}};
}

json Wall(std::vector<std::pair<float, float>> points) {
    json vertices = json::array();
    for (auto [x, y] : points)
        vertices.push_back(Vector(x, y));
    return {{"Origin", Vector(0, 0)}, {"Vertices", vertices}, {"IsMoving", false}};
}

// A box of walls from (x0, y0) to (x1, y1).
json Box(float x0, float y0, float x1, float y1) {
    // Five points for four corners: the last repeats the first, which is what makes a wall count
    // as closed.
    return Wall({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// The entries the tests start from, with the player at (0, 0) and the goal at (1, 1). Planets,
// ElectricWalls, Collectibles and Projectiles are added where a test needs them; a file loads
// without them.
json File(json walls) {
    return {
        {"PAR", 2}, {"SecondStar", 0}, {"Walls", walls}, {"Player", Object(0, 0)}, {"Goal", Object(1, 1)}};
}

std::shared_ptr<const engine::TextAsset> Asset(const std::string& text) {
    // The asset is made in memory and not read from disk; its path matters for the error message.
    return std::make_shared<engine::TextAsset>(engine::TextAsset{"Map-test", "maps/Map-test.json", text});
}

constexpr int kCanvasOrder = 7;

class CourseMinimapTest : public ::testing::Test {
protected:
    // A frame of the view's size holding the minimap, stretched over it, on a canvas.
    CourseMinimap& Minimap(bool isStatic = false, bool autoResize = false, engine::Vec2 view = {200, 100}) {
        // Anchors from 0 to 1 with a SizeDelta of 0 give the minimap the size of its frame, 200 x
        // 100 unless the test says otherwise. AutoResize acts on that frame, the minimap's parent.
        json minimap = {
            {"template", "templates/menus/minimap.json"},
            {"overrides",
             {{"",
               {{"RectTransform", {{"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}}},
                {"CourseMinimap", {{"IsStatic", isStatic}, {"AutoResize", autoResize}}}}}}}};
        json frame = {{"name", "Frame"},
                      {"components", {{{"type", "RectTransform"}, {"SizeDelta", {view.x, view.y}}}}},
                      {"children", {minimap}}};
        engine::GameObject& canvas = t.Build(
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}, {"SortingLayer", "UI"}, {"SortingOrder", kCanvasOrder}}}},
             {"children", {frame}}});
        return *canvas.GetComponentInChildren<CourseMinimap>(true);
    }
    engine::GameObject& Marker(CourseMinimap& minimap, const char* path, int index = 0) {
        // Markers stand under their parent in the order of the file's entries, so the index picks
        // the entry.
        return minimap.transform().Find(path)->GetChild(index)->gameObject();
    }

    testing_support::TestWorld t;
};

// scale is view units per course unit, and origin is where the course's (0, 0) lands, measured
// from the view's centre.
struct LayoutCase {
    const char* name;
    json walls;
    bool autoResize;
    float scale;
    Vec3 origin;
    engine::Vec2 frame;  // the parent's size afterwards
};

class MinimapLayoutTest : public CourseMinimapTest, public ::testing::WithParamInterface<LayoutCase> {};

// A place in the course maps to origin + place * scale. The planet at (10, 0) checks both parts:
// with scale 2.5 and origin -25 it lands on 0, the view's centre, just as it lies at the centre of
// the walls.
TEST_P(MinimapLayoutTest, ScalesAndCentresTheWallsIntoTheView) {
    const LayoutCase& p = GetParam();
    CourseMinimap& minimap = Minimap(false, p.autoResize);
    json file = File(p.walls);
    file["Planets"] = {Object(10, 0, 2)};
    minimap.LoadMinimapFile(Asset(file.dump()));
    EXPECT_NEAR(minimap.GameScale(), p.scale, 1e-5f);
    EXPECT_NEAR(glm::length(minimap.GameOrigin() - p.origin), 0, 1e-4f);
    const auto& frame = *minimap.transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(frame.size().x, p.frame.x, 1e-3f);
    EXPECT_NEAR(frame.size().y, p.frame.y, 1e-3f);
    const engine::GameObject& planet = Marker(minimap, "Planets");
    const float side = 2 * p.scale * CourseMinimap::Constants::PlanetMarkerScale;
    EXPECT_NEAR(planet.GetComponent<engine::RectTransform>()->size().x, side, 1e-4f);
    EXPECT_NEAR(planet.GetComponent<engine::RectTransform>()->size().y, side, 1e-4f);
    EXPECT_NEAR(glm::length(planet.transform().localPosition() - (p.origin + Vec3(10, 0, 0) * p.scale)), 0,
                1e-4f);
}

// The smaller ratio decides: 200 / 40 = 5 and 100 / 40 = 2.5 give 2.5, and the centre (10, 0)
// gives the origin -10 * 2.5 = -25. The two separate walls have no height when taken alone. With
// AutoResize the frame fits the map: 20 x 40 at 2.5 becomes 50 x 100.
INSTANTIATE_TEST_SUITE_P(Cases, MinimapLayoutTest,
                         ::testing::Values(
                             // 40 x 40 centred at (10, 0) in 200 x 100: the height decides.
                             LayoutCase{"SquareAreaOffCentre",
                                        json::array({Box(-10, -20, 30, 20)}),
                                        false,
                                        2.5f,
                                        {-25, 0, 0},
                                        {200, 100}},
                             // The area spans every wall's vertices together.
                             LayoutCase{
                                 "TwoWallsTogether",
                                 json::array({Wall({{-10, -20}, {30, -20}}), Wall({{30, 20}, {-10, 20}})}),
                                 false,
                                 2.5f,
                                 {-25, 0, 0},
                                 {200, 100}},
                             LayoutCase{"WideAreaSetsTheParentsHeight",
                                        json::array({Box(-20, -10, 20, 10)}),
                                        true,
                                        5,
                                        {0, 0, 0},
                                        {200, 100}},
                             LayoutCase{"HighAreaSetsTheParentsWidth",
                                        json::array({Box(-10, -20, 10, 20)}),
                                        true,
                                        2.5f,
                                        {0, 0, 0},
                                        {50, 100}}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// Ordinary and electric walls share the "Walls" parent, the electric ones after the others, so
// index 2 is the electric box. It ends where it starts like index 0, yet its line stays open.
TEST_F(CourseMinimapTest, ClosesAWallThatEndsWhereItStartsButNeverAnElectricWall) {
    CourseMinimap& minimap = Minimap();
    json file = File({Box(-20, -10, 20, 10), Wall({{0, -10}, {0, 0}})});
    file["ElectricWalls"] = {Box(-5, -5, 5, 5)};
    minimap.LoadMinimapFile(Asset(file.dump()));
    const auto line = [&](int index) {
        return Marker(minimap, "Walls", index).GetComponent<engine::LineRenderer>();
    };
    EXPECT_TRUE(line(0)->Loop);
    EXPECT_FALSE(line(1)->Loop);
    EXPECT_FALSE(line(2)->Loop);
    // The closed wall keeps its repeated last point. The area is 40 x 20 in 200 x 100, so the
    // scale is 5 with no offset: (20, 10) lands on (100, 50) and (-5, -5) on (-25, -25).
    ASSERT_EQ(line(0)->positionCount(), 5);
    EXPECT_NEAR(glm::length(line(0)->Points[2] - Vec3(100, 50, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(line(2)->Points[0] - Vec3(-25, -25, 0)), 0, 1e-4f);

    // Lines draw above the canvas's images, each renderer keeping its template's place among
    // them: the comet's marker (a canvas of order 10) above the walls, layout after layout.
    const auto* comet = minimap.transform().Find("Player")->gameObject().GetComponent<engine::Renderer>();
    // The orders are 7 + 100 = 107 for the walls and 117 for the comet. The second round comes
    // after Refresh() and would catch an offset added again on top of the first.
    for (int layout = 0; layout < 2; ++layout) {
        EXPECT_EQ(line(0)->SortingLayer, "UI");
        EXPECT_EQ(line(0)->SortingOrder, kCanvasOrder + 100);
        EXPECT_EQ(comet->SortingOrder, kCanvasOrder + 100 + 10);
        minimap.Refresh();
        t.Frames(1);
    }
}

// The scene's objects are built before the file is loaded, since loading pairs the file's entries
// with the objects standing at the recorded places.
TEST_F(CourseMinimapTest, FollowsTheCometAndHidesCollectedCandyForGood) {
    engine::GameObject& comet = t.Build({{"name", "Comet"}, {"tag", "Player"}});
    engine::GameObject& candy = t.Build({{"name", "Candy"}, {"tag", "Photon"}, {"position", {4, 2}}});
    t.Build({{"name", "Moved Candy"}, {"tag", "Photon"}, {"position", {-4, 3}}});
    engine::GameObject& ball = t.Build({{"name", "Ball"}, {"tag", "Projectile"}, {"position", {-6, -2}}});
    CourseMinimap& minimap = Minimap();
    json file = File({Box(-20, -10, 20, 10)});
    file["Collectibles"] = {Object(4, 2), Object(-4, -3)};
    file["Projectiles"] = {Object(-6, -2)};
    minimap.LoadMinimapFile(Asset(file.dump()));
    ASSERT_EQ(minimap.CollectibleMap().size(), 1u);  // the moved candy is not where the file has it
    ASSERT_EQ(minimap.MovingObjectsMap().size(), 1u);

    // The comet and the ball move after the pairing, and the frame lets the map follow. At scale
    // 5, (10, -5) becomes (50, -25) and (2, 2) becomes (10, 10); the comet's angle is taken over
    // as it is.
    comet.transform().SetPosition({10, -5, 0});
    comet.transform().SetZAngle(30);
    ball.transform().SetPosition({2, 2, 0});
    t.Frames(1);
    const engine::Transform& marker = *minimap.transform().Find("Player");
    EXPECT_NEAR(glm::length(marker.localPosition() - Vec3(50, -25, 0)), 0, 1e-4f);
    EXPECT_NEAR(marker.zAngle(), 30, 1e-3f);
    EXPECT_NEAR(glm::length(Marker(minimap, "Projectiles").transform().localPosition() - Vec3(10, 10, 0)), 0,
                1e-4f);

    // An inactive candy counts as collected. Marker 1 has no candy paired with it and so stays;
    // marker 0 remains hidden even when its candy is active again.
    candy.SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(Marker(minimap, "Photons", 0).activeSelf());
    EXPECT_TRUE(Marker(minimap, "Photons", 1).activeSelf());
    candy.SetActive(true);
    t.Frames(1);
    EXPECT_FALSE(Marker(minimap, "Photons", 0).activeSelf());
}

// The comet stands elsewhere than the file's player, at (10, -5) against (-8, 2). Expected is the
// recorded place at scale 5, (-40, 10), even after frames in which a map that is not static would
// follow.
TEST_F(CourseMinimapTest, AStaticMapShowsTheRecordedPositionsOnly) {
    engine::GameObject& comet = t.Build({{"name", "Comet"}, {"tag", "Player"}});
    CourseMinimap& minimap = Minimap(true);
    json file = File({Box(-20, -10, 20, 10)});
    file["Player"] = Object(-8, 2);
    minimap.LoadMinimapFile(Asset(file.dump()));
    comet.transform().SetPosition({10, -5, 0});
    t.Frames(2);
    // As the interface lays its rectangles out, the markers keep their places.
    minimap.transform().parent()->gameObject().GetComponent<engine::RectTransform>()->LayOutTree();
    EXPECT_NEAR(glm::length(minimap.transform().Find("Player")->localPosition() - Vec3(-40, 10, 0)), 0,
                1e-4f);
    EXPECT_NEAR(glm::length(minimap.transform().Find("Goal")->localPosition() - Vec3(5, 5, 0)), 0, 1e-4f);
    EXPECT_FALSE(minimap.transform().Find("AI")->gameObject().activeSelf());  // no opponent in the scene
}

TEST_F(CourseMinimapTest, AMalformedFileIsLoggedAndLeavesAnEmptyMap) {
    CourseMinimap& minimap = Minimap();
    // A good file is loaded first so that there is data and a map for the bad one to clear.
    minimap.LoadMinimapFile(Asset(File({Box(-20, -10, 20, 10)}).dump()));
    ASSERT_NE(minimap.DataFile(), nullptr);
    EXPECT_EQ(minimap.DataFile()->PAR, 2);

    engine::LogCapture log;
    // The player is a number here and not an object, so the file cannot be read. The frame
    // afterwards shows that the empty map logs no further error of its own.
    minimap.LoadMinimapFile(Asset(R"({"Walls": [], "Player": 3})"));
    t.Frames(1);
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("maps/Map-test.json"), std::string::npos);
    EXPECT_EQ(minimap.DataFile(), nullptr);
    // Unlike with no file at all, the minimap's object stays active and is merely empty.
    EXPECT_TRUE(minimap.gameObject().activeSelf());
    EXPECT_EQ(minimap.transform().Find("Walls")->childCount(), 0);
    EXPECT_FALSE(minimap.transform().Find("Player")->gameObject().activeSelf());
    EXPECT_FALSE(minimap.transform().Find("Goal")->gameObject().activeSelf());
}

TEST_F(CourseMinimapTest, NoFileHidesTheMinimap) {
    CourseMinimap& minimap = Minimap();
    // No file deactivates the whole object; loading a good one afterwards has to bring it back, so
    // the hiding is not final.
    minimap.LoadMinimapFile(nullptr);
    EXPECT_FALSE(minimap.gameObject().activeSelf());
    minimap.LoadMinimapFile(Asset(File({Box(-20, -10, 20, 10)}).dump()));
    EXPECT_TRUE(minimap.gameObject().activeSelf());
}

}  // namespace
