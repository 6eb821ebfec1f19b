// The in-game menu on a course with the game's HUD: the stars recorded at course clear with a
// single save, the pause dialog opened by "Menu" with the exit armed by the next release and
// taken by the one after, restart and exit in real time while the game stands still, and the
// dialogs closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/flow/fade_controller.hpp"
#include "game/hud/course_clear_menu.hpp"
#include "game/hud/in_game_menu.hpp"
#include "game/persistence/save_state.hpp"
#include "support/param_name.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using A = game::Achievements;
using game::GlobalEvents;
using game::InGameMenu;
using nlohmann::json;

// Frames of exactly 1/64 s, so that real time adds up without rounding.
constexpr float kFrame = 1.0f / 64;

json Course(const char* secondStar) {
    return {{"objects",
             {{{"template", "templates/persistence.json"}},
              {{"name", "Course"},
               {"components",
                {{{"type", "CourseProperties"},
                  {"PAR", 2},
                  {"SecondStar", secondStar},
                  {"GameplaySystems", "templates/gameplay_systems.json"}}}}},
              {{"template", "templates/comet.json"}, {"name", "Comet"}}}}};
}

class InGameMenuTest : public ::testing::Test {
protected:
    InGameMenuTest() { t.world.assets().AddRoot(dir.path().string()); }
    // The global events and the world hold pointers to t and trace. trace is declared last and
    // destroyed first, so both are detached before any member goes.
    ~InGameMenuTest() override {
        GlobalEvents::TraceTo(nullptr);
        t.world.SetTrace(nullptr);
    }

    // Writes the course as a scene file, so that it can be restarted, and starts it.
    InGameMenu& Load(const char* secondStar = "Candy", const std::string& name = "Scene-Course-3-7") {
        dir.Write("scenes/" + name + ".json", Course(secondStar).dump());
        // Scene-Course-3-8 is listed without a file, which the failure test needs; a test that
        // wants to arrive there writes the file itself.
        engine::Scenes(t.world).SetSceneList({name, "Scene-Course-3-8"});
        engine::Scenes(t.world).LoadSceneNow(name);
        t.Frames(1, kFrame);
        return Menu();
    }
    // Looked up anew at each call, since a restart destroys the old menu; a reference returned by
    // Load is dangling after a reload.
    InGameMenu& Menu() const { return *t.world.FindObjectOfType<InGameMenu>(); }
    game::InGameStateManager& State() const { return *t.world.FindObjectOfType<game::InGameStateManager>(); }
    bool Visible() const {
        return t.world.FindWithTag("HUD")->GetComponent<engine::Animator>()->GetBool("Visible");
    }
    double RealTime() const { return t.world.time().unscaledTime(); }
    const std::string& ActiveScene() { return engine::Scenes(t.world).activeSceneName(); }
    void ReleaseMenu() { t.PressAndRelease("Menu", kFrame); }
    // Runs frames until the condition holds (at most the seconds given); the real time then.
    template <class F>
    double RunUntil(F&& condition, double seconds = 5) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // The returned time does not tell success from running out, so callers check the outcome
        // as well.
        double end = RealTime() + seconds;
        while (!condition() && RealTime() < end)
            t.Frames(1, kFrame);
        return RealTime();
    }
    void TraceTo(const std::string& file) {
        trace.emplace(dir.File(file), t.world.time());
        t.world.SetTrace(&*trace);
        GlobalEvents::TraceTo(&t.world);
    }
    std::vector<json> Traced(const std::string& file) {
        GlobalEvents::TraceTo(nullptr);
        t.world.SetTrace(nullptr);
        // Both writers let go first; destroying the Trace then finishes its output, so the lines
        // are complete when the file is read below.
        trace.reset();
        std::vector<json> lines;
        std::ifstream in(dir.File(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }

    testing_support::TempDataFolder folder;
    testing_support::TempDir dir;
    testing_support::TestWorld t;
    std::optional<engine::Trace> trace;
};

TEST_F(InGameMenuTest, EveryCourseBeginsPlayingWithTheModalLayerHidden) {
    InGameMenu& menu = Load();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(t.world.time().timeScale(), 1);
    EXPECT_FALSE(Visible());
    // The modal layer is hidden by the animator's Visible flag, so its object stays active.
    EXPECT_TRUE(t.world.FindWithTag("HUD")->transform().Find("Menu")->gameObject().activeSelf());
}

TEST_F(InGameMenuTest, EachPanelShowsForItsOwnDialogOnly) {
    InGameMenu& menu = Load();
    engine::Transform& hud = t.world.FindWithTag("HUD")->transform();
    engine::Transform& pause = *hud.Find("Menu/Pause");
    engine::Transform& clear = *hud.Find("Menu/Course Clear");
    auto text = [&](const char* path) {
        return hud.Find(path)->gameObject().GetComponent<engine::Text>()->String;
    };
    EXPECT_EQ(text("Menu/Pause/Heading"), "Paused");
    // The title is derived from the scene name: 3 gives Neptune and 7 the number after the dash.
    EXPECT_EQ(text("Menu/Pause/Title"), "Neptune - 7");
    EXPECT_EQ(text("Menu/Pause/Buttons/Leave/Label"), "Exit");
    menu.ShowMenu();
    EXPECT_EQ(pause.localScale(), engine::Vec3(1));
    EXPECT_EQ(clear.localScale(), engine::Vec3(0));
    menu.HideMenu();
    GlobalEvents::BroadcastCourceClearEvent();
    EXPECT_EQ(pause.localScale(), engine::Vec3(0));
    EXPECT_EQ(clear.localScale(), engine::Vec3(1));
    EXPECT_EQ(text("Menu/Course Clear/Course Name"), "Neptune - 7");
}

struct ClearCase {
    const char* name;
    const char* secondStar;
    A before;
    int shots;
    int collectibles;
    int collectiblesTotal;
    bool carryingSuitcase;
    bool rockyFinished;
    bool satelliteDestroyed;
    // The union of before and the stars earned now: Par from before and just the clear now give
    // Clear | Par.
    A stored;
};

class CourseClearRecordTest : public InGameMenuTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(CourseClearRecordTest, RecordsTheStarsEarnedAndSavesOnce) {
    const ClearCase& p = GetParam();
    InGameMenu& menu = Load(p.secondStar);
    if (p.before != A::Nothing) game::SaveState::Current->UnlockAchievement("3-7", p.before);
    game::InGameStateManager& state = State();
    state.Shots = p.shots;
    state.Collectibles = p.collectibles;
    state.CollectiblesTotal = p.collectiblesTotal;
    state.IsCarryingSuitcase = p.carryingSuitcase;
    state.RockyFinished = p.rockyFinished;
    state.SatelliteDestroyed = p.satelliteDestroyed;
    // Starts after the earlier stars are stored, so that what is logged while storing them does
    // not count as a save of this clear.
    engine::LogCapture log;
    GlobalEvents::BroadcastCourceClearEvent();

    EXPECT_EQ(game::SaveState::Current->GetAchievements("3-7"), p.stored);
    int saves = 0;
    for (const std::string& message : log.Messages(engine::LogLevel::Info))
        if (message == "Game saved.") ++saves;
    EXPECT_EQ(saves, 1);
    // Reads the file back: CourseIds and CourseAchievements are parallel arrays, the stars being
    // stored as the number of their combined flags.
    json saved = json::parse(folder.Read("save.json"));
    EXPECT_EQ(saved["CourseIds"], json::array({"3-7"}));
    EXPECT_EQ(saved["CourseAchievements"], json::array({static_cast<int>(p.stored)}));
    // The course-clear dialog is open; the pause dialog is not.
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(t.world.FindObjectOfType<game::CourseClearMenu>()->IsOpen());
    EXPECT_EQ(t.world.time().timeScale(), 0);
    EXPECT_TRUE(Visible());
}

constexpr A Clear = A::Star_CourseClear, Par = A::Star_TimeLimit, Second = A::Star_Collectibles;
// Par is earned with at most 2 shots. The second star depends on the kind: Candy and Astronauts
// need Collectibles to equal the total (0 of 0 counts), Race needs RockyFinished false, Satellites
// needs none destroyed and Luggage needs the suitcase carried. Satellites and Luggage do not look
// at the totals: both pass with 0 of 1.
INSTANTIATE_TEST_SUITE_P(
    Clears, CourseClearRecordTest,
    ::testing::Values(
        ClearCase{"at par with all candy", "Candy", A::Nothing, 2, 3, 3, false, false, false,
                  Clear | Par | Second},
        ClearCase{"one over par", "Candy", A::Nothing, 3, 3, 3, false, false, false, Clear | Second},
        ClearCase{"candy missing", "Candy", A::Nothing, 1, 2, 3, false, false, false, Clear | Par},
        ClearCase{"a candy course without candy", "Candy", A::Nothing, 3, 0, 0, false, false, false,
                  Clear | Second},
        ClearCase{"par kept from before, over par without the second star", "Candy", Par, 5, 0, 1, false,
                  false, false, Clear | Par},
        ClearCase{"the second star kept from before", "Candy", Second, 1, 0, 1, false, false, false,
                  Clear | Par | Second},
        ClearCase{"race lost to the opponent", "Race", A::Nothing, 2, 0, 0, false, true, false, Clear | Par},
        ClearCase{"race won", "Race", A::Nothing, 3, 0, 0, false, false, false, Clear | Second},
        ClearCase{"satellites intact", "Satellites", A::Nothing, 3, 0, 1, false, false, false,
                  Clear | Second},
        ClearCase{"a satellite destroyed", "Satellites", A::Nothing, 3, 0, 0, false, false, true, Clear},
        ClearCase{"suitcase delivered", "Luggage", A::Nothing, 3, 0, 1, true, false, false, Clear | Second},
        ClearCase{"suitcase lost", "Luggage", A::Nothing, 3, 0, 0, false, false, false, Clear},
        ClearCase{"astronauts all home", "Astronauts", A::Nothing, 3, 2, 2, false, false, false,
                  Clear | Second}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(InGameMenuTest, OutsideACourseSceneNothingIsRecordedButTheDialogOpens) {
    // The name 3-12 is one from which no course id is taken, so there is nothing to store stars
    // under, yet the dialog must open all the same.
    Load("Candy", "Scene-Course-3-12");
    engine::LogCapture log;
    GlobalEvents::BroadcastCourceClearEvent();
    EXPECT_TRUE(game::SaveState::Current->CourseIds.empty());
    EXPECT_FALSE(log.Contains("Game saved."));
    EXPECT_TRUE(t.world.FindObjectOfType<game::CourseClearMenu>()->IsOpen());
}

TEST_F(InGameMenuTest, MenuPausesThenArmsTheExitThenLeavesForTheCourseSelection) {
    InGameMenu& menu = Load();
    t.Frames(10, kFrame);
    ReleaseMenu();
    ASSERT_TRUE(menu.IsOpen());
    EXPECT_EQ(t.world.time().timeScale(), 0);
    EXPECT_TRUE(Visible());
    const double gameTime = t.world.time().time();

    t.Frames(30, kFrame);
    ReleaseMenu();  // arms the exit
    // 120 frames are 1.875 s, longer than the 1.33 s an exit takes, so an exit begun by the second
    // release would have changed the scene by now.
    t.Frames(120, kFrame);
    EXPECT_EQ(ActiveScene(), "Scene-Course-3-7");
    EXPECT_EQ(t.world.time().time(), gameTime);  // game time stood still for 2.4 s
    auto* fade = t.world.FindObjectOfType<game::FadeController>();
    EXPECT_EQ(fade->fadeValue(), 0);

    ReleaseMenu();  // leaves
    const double left = RealTime();
    t.Frames(4, kFrame);
    EXPECT_GT(fade->fadeValue(), 0);  // the fade starts at once
    double changed = RunUntil([&] { return ActiveScene() == "Scene-CourseSelect"; });
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
    // The exit takes 1.33 s from the release, and the scene change can only be seen at a frame,
    // hence a margin of 1.5 frames, about 0.023 s.
    EXPECT_NEAR(changed - left, 1.33, 1.5 * kFrame);
}

TEST_F(InGameMenuTest, TheReleaseThatPausesDoesNotArmTheExit) {
    InGameMenu& menu = Load();
    ReleaseMenu();
    // If the first release had armed the exit as well as paused, this one would leave, and the
    // scene would change after 1.33 s, well inside the 150 frames (2.34 s).
    ReleaseMenu();
    t.Frames(150, kFrame);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(ActiveScene(), "Scene-Course-3-7");
}

TEST_F(InGameMenuTest, RestartCoversTheScreenFromSixTenthsOfASecondThenReloadsTheCourse) {
    InGameMenu& menu = Load();
    menu.ShowMenu();
    auto* fade = t.world.FindObjectOfType<game::FadeController>();
    // Without this wait the course's own fade-in would be taken for the covering.
    RunUntil([&] { return fade->fadeValue() == 0; });  // the course has faded in
    // The reloaded course has the same scene name, so the old menu's destruction is the sign that
    // the reload took place.
    engine::Ref<InGameMenu> before(&menu);
    menu.RestartCourse();
    const double asked = RealTime();
    double covering = RunUntil([&] { return fade->fadeValue() > 0; });
    // The fade starts 0.6 s on and moves from the frame after next (the first one is skipped).
    EXPECT_GE(covering - asked, 0.6);
    EXPECT_LE(covering - asked, 0.6 + 4 * kFrame);
    double reloaded = RunUntil([&] { return !before; });
    // 0.6 s before the fade plus 1.33 s of covering make 1.93 s; up to 3 frames (0.047 s) may be
    // added by waits that end on a frame.
    EXPECT_GE(reloaded - asked, 0.6 + 1.33);
    EXPECT_LE(reloaded - asked, 0.6 + 1.33 + 3 * kFrame);
    EXPECT_EQ(ActiveScene(), "Scene-Course-3-7");
    EXPECT_EQ(t.world.time().timeScale(), 1);
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(InGameMenuTest, NextCourseGoesToTheNextCourseOfTheSceneList) {
    // Load's scene list already names this course; without the file the load would fail, as in the
    // failure test.
    dir.Write("scenes/Scene-Course-3-8.json", Course("Candy").dump());
    InGameMenu& menu = Load();
    GlobalEvents::BroadcastCourceClearEvent();
    menu.NextCourse();
    menu.NextCourse();  // a second click changes nothing
    const double asked = RealTime();
    // Waits for any change of scene, so that arriving at a wrong one fails the name check at once
    // instead of timing out.
    double changed = RunUntil([&] { return ActiveScene() != "Scene-Course-3-7"; });
    EXPECT_EQ(ActiveScene(), "Scene-Course-3-8");
    EXPECT_NEAR(changed - asked, 1.33, 1.5 * kFrame);
}

TEST_F(InGameMenuTest, NextCourseAfterTheLastCourseGoesToTheCourseSelection) {
    Load();
    // Set after Load, which installs its own list. The entry after 3-7 is not a course, so there
    // is no next course and the course selection is the way out.
    engine::Scenes(t.world).SetSceneList({"Scene-Course-3-7", "Scene-Showcase"});
    Menu().NextCourse();
    RunUntil([&] { return ActiveScene() != "Scene-Course-3-7"; });
    EXPECT_EQ(ActiveScene(), "Scene-CourseSelect");
}

TEST_F(InGameMenuTest, ASceneThatCannotBeLoadedLeavesThePausedCourseAsItWas) {
    // The next course of the scene list has no scene file.
    InGameMenu& menu = Load();
    auto* fade = t.world.FindObjectOfType<game::FadeController>();
    engine::LogCapture log;
    // The second round shows that a failed exit leaves the menu able to ask again, adding one more
    // error.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        menu.ShowMenu();
        menu.NextCourse();
        // 2.5 s are 160 frames, enough for the 1.33 s of covering, the failed load and the fade
        // back in.
        t.Frames(static_cast<int>(2.5 / kFrame), kFrame);
        EXPECT_EQ(ActiveScene(), "Scene-Course-3-7");
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), static_cast<size_t>(attempt));
        EXPECT_TRUE(menu.IsOpen());
        EXPECT_EQ(t.world.time().timeScale(), 0);
        EXPECT_EQ(fade->fadeValue(), 0);  // faded back in
    }
    // Restarting a course that is not in the scene list fails the same way.
    engine::Scenes(t.world).SetSceneList({"Scene-Course-3-8"});
    // The dialog is still open from the failed attempts, so ShowMenu is not needed; the 3.5 s
    // below also cover the 0.6 s a restart waits before fading.
    menu.RestartCourse();
    t.Frames(static_cast<int>(3.5 / kFrame), kFrame);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(t.world.time().timeScale(), 0);
    EXPECT_TRUE(Visible());
}

TEST_F(InGameMenuTest, HideMenuAfterShowMenuResumesPlayAndTracesTheClosedDialog) {
    InGameMenu& menu = Load();
    // Tracing starts after Load, so the lines of the course's start stay out of the list.
    TraceTo("trace.jsonl");
    menu.ShowMenu();
    t.Frames(1, kFrame);
    menu.HideMenu();
    t.Frames(1, kFrame);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(t.world.time().timeScale(), 1);
    EXPECT_FALSE(Visible());
    std::vector<std::string> kinds;
    for (const json& line : Traced("trace.jsonl")) {
        if (line.contains("dialogClosed"))
            kinds.push_back("closed " + line["dialogClosed"].get<std::string>());
        // value() with a default is used because a line may have no "event" key; the other two
        // kinds are recognised by the key itself.
        if (line.value("event", "") == "OnModalDialogOpened")
            kinds.push_back("opened " + line["args"]["dialog"].get<std::string>());
        if (line.contains("timeScale")) kinds.push_back("time scale " + line["timeScale"].dump());
    }
    // The order matters: the dialog's line comes before the time scale change on both opening and
    // closing. dump() writes the scale as a float, hence 0.0 and 1.0.
    EXPECT_EQ(kinds, (std::vector<std::string>{"opened GamePaused", "time scale 0.0", "closed GamePaused",
                                               "time scale 1.0"}));
}

}  // namespace
