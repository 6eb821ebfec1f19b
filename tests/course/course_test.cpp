// Course identity from the scene name, the authored settings, the gameplay systems, the turn
// order, and "Menu" opening the pause dialog.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/json/content_error.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/course/modal_dialog.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;
using game::Team;
using nlohmann::json;
using testing_support::TestWorld;

// Builds a course whose second star is chosen by the caller. It holds two objects tagged "Photon"
// but one astronaut, so a total of 2 or 1 tells which kind was counted. The turn state is not
// listed here: it arrives with the gameplay systems template.
json CourseScene(const char* secondStar, bool withAI) {
    json objects = json::array({{{"name", "Course"},
                                 {"components",
                                  {{{"type", "CourseProperties"},
                                    {"PAR", 3},
                                    {"SecondStar", secondStar},
                                    {"GameplaySystems", "templates/gameplay_systems.json"},
                                    {"BackgroundColor", {0.1, 0.2, 0.3, 1}}}}}},
                                {{"name", "Comet"}, {"tag", "Player"}},
                                {{"name", "Candy1"}, {"tag", "Photon"}},
                                {{"name", "Candy2"}, {"tag", "Photon"}},
                                {{"name", "Astronaut1"}, {"components", {{{"type", "Astronaut"}}}}}});
    if (withAI) objects.push_back({{"name", "Rocky"}, {"tag", "AI"}});
    return {{"objects", objects}};
}

// A scene name and what must be read from it. Names that are not courses expect an empty id and
// zeros.
struct SceneName {
    const char* name;
    bool isCourse;
    const char* courseId;
    int chapter;
    int course;
};

class CourseIdentityTest : public ::testing::TestWithParam<SceneName> {};

TEST_P(CourseIdentityTest, ComesFromTheSceneName) {
    const SceneName& p = GetParam();
    TestWorld t;
    // The content is the same for every row, so differences in the result can come only from the
    // scene name.
    engine::Scenes(t.world).LoadSceneNow(p.name, CourseScene("Candy", false), "course.json");
    auto* course = t.world.FindObjectOfType<game::CourseProperties>();
    EXPECT_EQ(game::CourseProperties::IsCourseScene(p.name), p.isCourse);
    EXPECT_EQ(course->CourseId(), p.courseId);
    EXPECT_EQ(course->ChapterNumber(), p.chapter);
    EXPECT_EQ(course->CourseNumber(), p.course);
    // The gameplay systems are instantiated and coloured in every scene.
    engine::GameObject* background = t.world.Find("Background");
    // The next line dereferences the pointer, so the test has to stop here if the object is
    // missing. "Background" is not among the objects of CourseScene.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetComponent<engine::Renderer>()->GetColor(), engine::Color(0.1f, 0.2f, 0.3f, 1));
}

// The chapter may have several digits, up to 2147483647, the largest 32-bit int. "1-10" is refused
// because of its two-digit course number, "Scene-Course-1" because it has no course number, and
// "Scene-CourseSelect" because no numbers follow.
INSTANTIATE_TEST_SUITE_P(Names, CourseIdentityTest,
                         ::testing::Values(SceneName{"Scene-Course-12-4", true, "12-4", 12, 4},
                                           SceneName{"Scene-Course-3-7", true, "3-7", 3, 7},
                                           SceneName{"Scene-Course-2147483647-1", true, "2147483647-1",
                                                     2147483647, 1},
                                           SceneName{"Scene-Course-1-10", false, "", 0, 0},
                                           SceneName{"Scene-Course-1", false, "", 0, 0},
                                           SceneName{"Scene-CourseSelect", false, "", 0, 0}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// 99999999999 has the form of a chapter number but exceeds 2147483647, so loading must throw
// rather than treat the scene as one that is not a course.
TEST(CourseIdentityTest, AChapterNumberTooLargeForAnIntIsAContentErrorNamingTheScene) {
    TestWorld t;
    const std::string name = "Scene-Course-99999999999-1";
    try {
        engine::Scenes(t.world).LoadSceneNow(name, CourseScene("Candy", false), "course.json");
        FAIL() << "no content error";
    } catch (const engine::ContentError& e) {
        // The error names the scene, not the "course.json" passed as the content's file name,
        // because the bad number stands in the scene name.
        EXPECT_EQ(e.file(), name);
        EXPECT_NE(e.problem().find("chapter number 99999999999"), std::string::npos) << e.what();
    }
}

TEST(CoursePropertiesTest, ACourseIsAuthoredWithItsMusic) {
    TestWorld t;
    json scene = CourseScene("Candy", false);
    // Index 0 twice reaches the CourseProperties component of "Course", so that object must stay
    // first in CourseScene. Assigning to the absent key adds it.
    scene["objects"][0]["components"][0]["Music"] = "audio/music_course_a.ogg";
    engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", scene, "course.json");
    auto* course = t.world.FindObjectOfType<game::CourseProperties>();
    ASSERT_NE(course->Music, nullptr);
    // The clip's name is the file name without folder and extension.
    EXPECT_EQ(course->Music->name, "music_course_a");
    EXPECT_GT(course->Music->length, 0.0f);
}

// Keeps every turn start in order, so a test sees repeated or missing broadcasts as well as the
// latest team.
class TurnRecorder : public engine::Component {
public:
    std::vector<std::pair<int, Team>> turns;
    void OnTurn(int turn, Team team) { turns.push_back({turn, team}); }
};

// Start loads the course, subscribes the recorder and then runs one frame. The first turn is
// broadcast within that frame, so subscribing after it would miss turn 1. Each test must call
// Start once, since TearDown unsubscribes the recorder that Start created.
class TurnTest : public ::testing::Test {
protected:
    game::InGameStateManager& Start(const char* secondStar, bool race) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", CourseScene(secondStar, race),
                                             "course.json");
        recorder = &t.world.CreateObject("Recorder").AddComponent<TurnRecorder>();
        GlobalEvents::OnTurnStart.Subscribe(recorder, &TurnRecorder::OnTurn);
        t.Frames(1);
        return *t.world.FindObjectOfType<game::InGameStateManager>();
    }
    void TearDown() override { GlobalEvents::OnTurnStart.Unsubscribe(recorder, &TurnRecorder::OnTurn); }
    TestWorld t;
    TurnRecorder* recorder = nullptr;
};

TEST_F(TurnTest, ACourseWithoutAnOpponentGivesEveryTurnToThePlayer) {
    auto& state = Start("Candy", false);
    EXPECT_EQ(state.Par, 3);
    // The count is already 1 while the first turn is under way, before any launch.
    EXPECT_EQ(state.Shots, 1);
    EXPECT_EQ(state.CollectiblesTotal, 2);
    EXPECT_EQ(state.CurrentTeam, Team::Player);
    EXPECT_EQ(recorder->turns, (std::vector<std::pair<int, Team>>{{1, Team::Player}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(state.NextTeam(), Team::Player);
}

TEST_F(TurnTest, ARaceOpensWithTheOpponentThenAlternatesOneShotToTwo) {
    auto& state = Start("Race", true);
    EXPECT_EQ(state.CurrentTeam, Team::AI);
    EXPECT_EQ(recorder->turns, (std::vector<std::pair<int, Team>>{{1, Team::AI}}));
    std::vector<Team> order;
    for (int i = 0; i < 8; ++i) {
        // NextTeam only returns its answer. The test stores it as the current team, so that the
        // following call continues from there.
        state.CurrentTeam = state.NextTeam();
        order.push_back(state.CurrentTeam);
    }
    // Phantom turn, first real shot, then the player once and the opponent twice, over and over.
    EXPECT_EQ(order, (std::vector<Team>{Team::AI, Team::AI, Team::Player, Team::AI, Team::AI, Team::Player,
                                        Team::AI, Team::AI}));
    // Once the opponent has finished, the turn goes to the player even when the AI is set as the
    // current team again.
    state.RockyFinished = true;
    EXPECT_EQ(state.NextTeam(), Team::Player);
    state.CurrentTeam = Team::AI;
    EXPECT_EQ(state.NextTeam(), Team::Player);
}

TEST_F(TurnTest, AnAstronautCourseCountsAstronautsNotCandy) {
    auto& state = Start("Astronauts", false);
    // The same scene gives 2 in the candy course above, so 1 can only be the single astronaut.
    EXPECT_EQ(state.CollectiblesTotal, 1);
}

// Stands in for the in-game menu and the course clear panel.
class FakeMenu : public game::PauseDialogHost {
public:
    bool open = false;
    // Counts the calls. ShowMenu leaves open unchanged, so the dialog stays as the test set it and
    // a second, unwanted call would show up as 2.
    int shown = 0;
    bool IsOpen() const override { return open; }
    void ShowMenu() override { ++shown; }
};
class FakePanel : public game::ModalDialog {
public:
    bool open = false;
    bool IsOpen() const override { return open; }
};

// One frame with input events applied at its start, as the runtime does.
template <class F>
void FrameWith(TestWorld& t, F&& events) {
    // The events must come after BeginFrame and before the frame runs, so that the components see
    // them during that same frame.
    t.world.input().BeginFrame();
    events();
    t.Frames(1);
}

// A course with its turn state and nothing else: the test brings the dialogs.
json BareCourse() {
    return {{"objects",
             {{{"name", "Course"}, {"components", {{{"type", "CourseProperties"}}}}},
              {{"name", "State"}, {"components", {{{"type", "InGameStateManager"}}}}}}}};
}

// Which of the two dialogs is open before the input, and how many times the menu must have been
// shown afterwards.
struct MenuCase {
    const char* name;
    bool pauseOpen;
    bool courseClearOpen;
    int shown;
};

class MenuReleaseTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuReleaseTest, OpensThePauseDialogOnlyWhenNoDialogIsOpen) {
    const MenuCase& p = GetParam();
    TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", BareCourse(), "course.json");
    auto& menu = t.world.CreateObject("HUD").AddComponent<FakeMenu>();
    auto& panel = t.world.CreateObject("Course Clear").AddComponent<FakePanel>();
    menu.open = p.pauseOpen;
    panel.open = p.courseClearOpen;
    // Lets the components run a frame with the dialogs in place before any input arrives.
    t.Frames(1);
    FrameWith(t, [&] { t.world.input().Press("Menu"); });
    EXPECT_EQ(menu.shown, 0);  // a press alone does nothing
    FrameWith(t, [&] { t.world.input().Release("Menu"); });
    // One more frame without input: the count must still match, so a release opens the dialog once
    // and not again in the next frame.
    FrameWith(t, [] {});
    EXPECT_EQ(menu.shown, p.shown);
}

// Either open dialog is enough to hold the menu back, and the course clear panel does so although
// it is a different type from the menu.
INSTANTIATE_TEST_SUITE_P(Dialogs, MenuReleaseTest,
                         ::testing::Values(MenuCase{"none open", false, false, 1},
                                           MenuCase{"paused", true, false, 0},
                                           MenuCase{"course cleared", false, true, 0}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// BareCourse brings no pause dialog and the test adds none, so the release finds nothing to show.
TEST(MenuReleaseTest, DoesNothingInACourseWithoutTheMenu) {
    TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Course-1-1", BareCourse(), "course.json");
    t.Frames(1);
    FrameWith(t, [&] {
        // Press and release fall within the same frame here, unlike in the cases above.
        t.world.input().Press("Menu");
        t.world.input().Release("Menu");
    });
    // Game time still runs at full speed, so the course was not paused without a dialog to resume
    // it from.
    EXPECT_EQ(t.world.time().timeScale(), 1);
}

}  // namespace
