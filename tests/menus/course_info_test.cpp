// The course info dialog and the scene's menu: the dialog shows the course's name, its stars in
// the order clear, second goal, par and the icon of its goal, or "coming soon" without a minimap;
// "Menu" closes the dialog without leaving and otherwise leaves for the main menu; playing a
// course records it, disables every button and loads its scene after the fade.

#include <gtest/gtest.h>

#include "course_select_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/course.hpp"

namespace {

using menus_testing::CourseSelectTest;
using nlohmann::json;

class CourseInfoTest : public CourseSelectTest {
protected:
    // A minimap file for a course of the given kind of second star, in the dialog's list.
    void AddMinimap(const std::string& name, int secondStar) {
        // Needs a loaded scene, since Info() belongs to it. The tests call this before ShowInfo()
        // so that the dialog finds the map as it opens. The wall from (0, 0) to (10, 10) gives the
        // map an area.
        json point = {{"x", 0}, {"y", 0}, {"z", 0}};
        json corner = {{"x", 10}, {"y", 10}, {"z", 0}};
        dir.Write("maps/" + name + ".json",
                  json{{"PAR", 2},
                       {"SecondStar", secondStar},
                       {"Walls", {{{"Origin", point}, {"Vertices", {point, corner}}, {"IsMoving", false}}}},
                       {"Player", {{"Position", point}, {"Radius", 1}}},
                       {"Goal", {{"Position", corner}, {"Radius", 1}}}}
                      .dump());
        Info().Minimaps.push_back(engine::TextAsset::Load(t.world.assets(), "maps/" + name + ".json"));
    }
    game::Course& CourseButton(int number) {
        return *t.world.Find("Course " + std::to_string(number))->GetComponent<game::Course>();
    }
    engine::Transform& Panel() { return *t.world.Find("Course Info")->transform().Find("Menu"); }
    bool Shown(const char* path) { return Panel().Find(path)->gameObject().activeInHierarchy(); }
    std::string StarArt(const char* star) {
        return Panel()
            .Find(std::string("Stars/") + star)
            ->gameObject()
            .GetComponent<engine::Image>()
            ->Art->path;
    }
    void ReleaseMenu() {
        // Press and release fall into the same frame, so one call is one whole use of the key.
        Frame(pointer, [&] {
            t.world.input().Press("Menu");
            t.world.input().Release("Menu");
        });
    }
    // A scene the menu can go to.
    void AddScene(const std::string& name) {
        // The file has to exist for the change of scene to succeed; the last test leaves it out on
        // purpose.
        dir.Write("scenes/" + name + ".json", R"({"objects": [{"name": "Elsewhere"}]})");
    }
};

// 22 spent stars open chapter 3 and "3-2" selects it, so "Course 2" is course 3-2. Its value 5
// holds the stars for clear and second goal but not par, hence the empty third star. The minimap's
// SecondStar of 1 calls for the suitcase.
TEST_F(CourseInfoTest, ShowsTheCourseItsStarsAndItsGoal) {
    Save(22, {{"3-2", 5}}, "3-2");
    Load();
    AddMinimap("Map-3-2", 1);
    CourseButton(2).ShowInfo();
    Seconds(0.5);
    EXPECT_TRUE(Info().IsOpen());
    EXPECT_EQ(Panel().Find("Course Name")->gameObject().GetComponent<engine::Text>()->String, "Neptune - 2");
    EXPECT_TRUE(StarArt("1").ends_with("star_filled.svg"));
    EXPECT_TRUE(StarArt("2").ends_with("star_filled.svg"));
    EXPECT_TRUE(StarArt("3").ends_with("star_empty.svg"));
    EXPECT_TRUE(Info().SecondStarIcon->Art->path.ends_with("goal_suitcase.svg"));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Map Frame/Missing"));
    EXPECT_TRUE(Shown("Map Frame/Thumbnail"));
    EXPECT_EQ(Panel().localScale().x, 1);
}

TEST_F(CourseInfoTest, ACourseWithoutAMinimapCannotBePlayedFromTheDialog) {
    Save(22, {}, "3-1");
    Load();
    CourseButton(1).ShowInfo();
    Seconds(0.5);
    EXPECT_FALSE(Shown("Play"));
    EXPECT_TRUE(Shown("Map Frame/Missing"));
    EXPECT_FALSE(Shown("Map Frame/Thumbnail"));
    // The stars are hidden by their scale, which Shown() does not look at.
    EXPECT_EQ(Panel().Find("Stars")->localScale().x, 0);
}

// The first Menu is used up by closing the dialog. The three seconds after it outlast the fade, so
// a leave started along with the closing would be seen. The second Menu leaves after a fade that
// ends between 1.4 and 1.6 seconds.
TEST_F(CourseInfoTest, MenuClosesTheDialogFirstAndLeavesForTheMainMenuOnlyAfterwards) {
    Save(0);
    Load();
    AddScene("Scene-MainMenu");
    CourseButton(1).ShowInfo();
    Seconds(0.5);
    ReleaseMenu();
    EXPECT_FALSE(Info().IsOpen());
    EXPECT_FALSE(Menu().WasCourseInfoOpen);
    Seconds(3);
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
    ReleaseMenu();
    Seconds(1.4);
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "Scene-MainMenu");
}

// CloseDialog() leaves WasCourseInfoOpen set, unlike closing by Menu in the test above. The next
// Menu is spent on clearing it, and no scene change follows within two seconds, which is longer
// than the fade.
TEST_F(CourseInfoTest, AfterTheDialogsOwnCloseButtonTheNextMenuIsTaken) {
    Save(0);
    Load();
    AddScene("Scene-MainMenu");
    CourseButton(1).ShowInfo();
    Seconds(0.5);
    Info().CloseDialog();
    EXPECT_TRUE(Menu().WasCourseInfoOpen);
    ReleaseMenu();
    EXPECT_FALSE(Menu().WasCourseInfoOpen);
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
}

TEST_F(CourseInfoTest, PlayingCourseFourOfChapterTwoLoadsItsSceneAfterTheFade) {
    Save(10, {}, "2-1");
    Load();
    Seconds(5);
    AddScene("Scene-Course-2-4");
    AddMinimap("Map-2-4", 0);
    CourseButton(4).ShowInfo();
    Seconds(0.5);
    Info().StartGame();
    EXPECT_EQ(Chapters().LastPlayedChapter, 2);
    EXPECT_EQ(Chapters().LastPlayedCourse, 4);
    // Disabled buttons keep a second press from starting something else while the fade runs. The
    // scene changes between 1.4 and 1.6 seconds after StartGame().
    for (auto* button : t.world.FindObjectsOfType<engine::Button>())
        EXPECT_FALSE(button->enabled());
    Seconds(1.4);
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
    Seconds(0.2);
    EXPECT_EQ(ActiveScene(), "Scene-Course-2-4");
}

// There is no AddScene() here, so the load of course 3-3 fails. StartGame() disables the buttons
// as it does for a good course, and after the failure they have to be enabled again, or the player
// would be stuck.
TEST_F(CourseInfoTest, ACourseThatCannotBeLoadedLeavesThePlayerWithButtonsToPress) {
    Save(22, {}, "3-1");
    Load();
    Seconds(5);
    AddMinimap("Map-3-3", 0);
    CourseButton(3).ShowInfo();
    Seconds(0.5);
    Info().StartGame();
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
    for (auto* button : t.world.FindObjectsOfType<engine::Button>())
        EXPECT_TRUE(button->enabled());
}

}  // namespace
