// The course list: buttons beyond the chapter's course count hidden and the spacers after them
// closed, buttons up to Progress pressable, courses without a scene greyed and logged, and each
// button's three stars from the save state in the order clear, second goal, within par.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/course_list.hpp"
#include "game/persistence/save_state.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace {

using game::CourseList;
using nlohmann::json;

constexpr engine::Color kTheme{0.2f, 0.6f, 1, 1};

class CourseListTest : public ::testing::Test {
protected:
    // Five course buttons with a spacer after each but the last, in chapter 2.
    CourseList& List(int count, int progress, std::vector<std::string> scenes = {}) {
        // The scene list is set and the persistence objects are built before the course list,
        // which relies on both as it starts. A test that needs a save file therefore writes it
        // before calling List().
        engine::Scenes(t.world).SetSceneList(std::move(scenes));
        t.Build({{"template", "templates/persistence.json"}});
        json children = json::array();
        // Gives nine children, Course 1, Spacer, Course 2 and so on to Course 5, so spacer n
        // stands between buttons n and n + 1.
        for (int i = 1; i <= 5; ++i) {
            if (i > 1)
                children.push_back({{"name", "Spacer"}, {"components", {{{"type", "RectTransform"}}}}});
            children.push_back({{"template", "templates/menus/course_button.json"},
                                {"name", "Course " + std::to_string(i)},
                                {"overrides", {{"", {{"Course", {{"Number", i}}}}}}}});
        }
        engine::GameObject& list = t.Build({{"name", "Courses"},
                                            {"components",
                                             {{{"type", "RectTransform"}},
                                              {{"type", "CourseList"},
                                               {"Chapter", 2},
                                               {"Count", count},
                                               {"Progress", progress},
                                               {"ThemeColor", {kTheme.r, kTheme.g, kTheme.b, kTheme.a}}}}},
                                            {"children", children}});
        // The two frames let the components start and the list set up its buttons before a test
        // looks.
        t.Frames(2);
        return *list.GetComponent<CourseList>();
    }
    std::vector<engine::GameObject*> Buttons() const {
        std::vector<engine::GameObject*> buttons;
        for (engine::Transform* child : t.world.Find("Courses")->transform().children())
            if (child->gameObject().name() != "Spacer") buttons.push_back(&child->gameObject());
        return buttons;
    }
    std::vector<float> SpacerWidths() const {
        std::vector<float> widths;
        for (engine::Transform* child : t.world.Find("Courses")->transform().children())
            if (child->gameObject().name() == "Spacer")
                widths.push_back(child->gameObject().GetComponent<engine::RectTransform>()->size().x);
        return widths;
    }
    static engine::Color IconColor(const engine::GameObject& button) {
        return button.transform().Find("Button")->gameObject().GetComponent<engine::Image>()->Color;
    }

    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the world and outlives it.
    testing_support::TempDataFolder folder;
    testing_support::TestWorld t;
};

// With a count of 4, button 5 is hidden and the fourth spacer, between buttons 4 and 5, shrinks to
// 0; the other three keep their width of 30.
TEST_F(CourseListTest, ButtonsBeyondTheCourseCountAreHiddenAndTheSpacersAfterThemClosed) {
    List(4, 4);
    std::vector<bool> hidden;
    for (engine::GameObject* button : Buttons())
        hidden.push_back(button->GetComponent<engine::Animator>()->GetBool("Hidden"));
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(SpacerWidths(), (std::vector<float>{30, 30, 30, 0}));
    // The Hidden flag is set by now, but the button's scale follows through its animator, which
    // gets further frames to reach 0.
    t.Frames(2);
    EXPECT_EQ(Buttons()[4]->transform().localScale().x, 0);
    // The first button is the selected one.
    EXPECT_TRUE(Buttons()[0]->GetComponent<engine::Animator>()->GetBool("Selected"));
    EXPECT_FALSE(Buttons()[1]->GetComponent<engine::Animator>()->GetBool("Selected"));
}

// Progress is compared with indexes from 0: 2 makes the first three buttons pressable, -1 none,
// and 5, past the last index 4, all five.
TEST_F(CourseListTest, ButtonsUpToProgressArePressable) {
    for (int progress : {-1, 2, 5}) {
        SCOPED_TRACE("progress " + std::to_string(progress));
        CourseList& list = List(5, 0);
        // The list starts with progress 0 and is changed afterwards, so the test also covers
        // Refresh() bringing the buttons in line with a new value, upwards and downwards.
        list.Progress = progress;
        list.Refresh();
        std::vector<bool> pressable;
        for (engine::GameObject* button : Buttons())
            pressable.push_back(button->GetComponent<engine::Button>()->interactable());
        std::vector<bool> expected;
        for (int i = 0; i < 5; ++i)
            expected.push_back(i <= progress);
        EXPECT_EQ(pressable, expected);
        // Buttons() finds the list by name, so the old one has to go before the next round builds
        // another "Courses"; the frame lets the destruction take effect.
        t.world.Destroy(*t.world.Find("Courses"));
        t.Frames(1);
    }
}

TEST_F(CourseListTest, ACourseWithoutItsSceneIsGreyedAndLoggedYetStaysPressable) {
    // The capture has to exist before List(), as the missing course is logged while the list sets
    // itself up.
    engine::LogCapture log;
    List(3, 3, {"Scene-Course-2-1", "Scene-Course-2-3"});
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Missing course: Scene-Course-2-2"});
    const auto buttons = Buttons();
    EXPECT_EQ(IconColor(*buttons[0]), kTheme);
    EXPECT_EQ(IconColor(*buttons[1]), CourseList::Constants::MissingCourseColor);
    EXPECT_EQ(IconColor(*buttons[2]), kTheme);
    EXPECT_TRUE(buttons[1]->GetComponent<engine::Button>()->interactable());
}

TEST_F(CourseListTest, EachButtonShowsItsStarsInTheOrderClearSecondGoalPar) {
    // The two arrays match by position: 2-1 has 5 and 2-2 has 2. The par star is the bit of value
    // 2 yet comes last on the button, so 5 fills the first two stars and 2 the third alone. Course
    // 2-3 is not in the save and shows none.
    folder.Write("save.json", json{{"FormatVersion", 1.0},
                                   {"GameVersion", 1.3},
                                   {"TotalStars", 4},
                                   {"CourseIds", {"2-1", "2-2"}},
                                   {"CourseAchievements", {5, 2}}}
                                  .dump());
    List(5, 5);
    auto stars = [&](int button) {
        std::vector<bool> filled;
        for (engine::Transform* star :
             Buttons()[static_cast<size_t>(button)]->transform().Find("Stars")->children())
            filled.push_back(
                star->gameObject().GetComponent<engine::Image>()->Art->path.ends_with("star_filled.svg"));
        return filled;
    };
    EXPECT_EQ(stars(0), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(stars(1), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(stars(2), (std::vector<bool>{false, false, false}));
}

}  // namespace
