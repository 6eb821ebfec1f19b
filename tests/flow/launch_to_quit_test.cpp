// The whole game as a player goes through it, played headless by the executable from launch:
// main menu → start → chapter map → course 1-1 → cleared by its committed script → next course
// → paused → left → back on the map, where course 1-1's button shows its stars → "Menu" to the
// main menu → "Menu" quits with exit code 0. Once by pointer, once by keys alone (except the
// shot itself). Each phase is timed from the trace of the run before it, so the runs repeat
// frame for frame.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/param_name.hpp"
#include "support/scripted_game.hpp"

namespace {

using nlohmann::json;
using testing_support::AppendLater;
using testing_support::Click;
using testing_support::IsDialogOpened;
using testing_support::IsEvent;
using testing_support::IsSceneLoad;
using testing_support::Key;
using testing_support::RealTimeOf;

// Places on the 1280 x 720 screen, as fractions from the bottom left.
const json kStartButton = {0.5, 0.451};
const json kFirstCourse = {0.27, 0.2};
const json kPlayButton = {0.5, 0.273};
const json kNextCourseButton = {0.5, 0.306};
const json kPauseButton = {0.05, 0.921};
const json kPauseExitButton = {0.641, 0.507};
// The three stars under the first course button, in screenshot pixels from the top left.
const int kStarsY = 665;
const int kStarsX[] = {313, 347, 381};
// Seconds from the course clear to pressing "next course": the stars and the stamp are in.
constexpr double kReadTheStars = 4.5;

// How the player presses each control along the way.
struct Controls {
    const char* name;
    std::function<void(json&, double)> start, openFirstCourse, play, nextCourse, pauseAndLeave;
};

const Controls kByPointer{"pointer",
                          [](json& s, double at) { Click(s, at, kStartButton); },
                          [](json& s, double at) { Click(s, at, kFirstCourse); },
                          [](json& s, double at) { Click(s, at, kPlayButton); },
                          [](json& s, double at) { Click(s, at, kNextCourseButton); },
                          [](json& s, double at) {
                              Click(s, at, kPauseButton);
                              Click(s, at + 1, kPauseExitButton);
                          }};

// The first navigation press shows the focus on the screen's default button (start, the first
// course, play, next course); a dialog that opens takes the focus to its own.
const Controls kByKeys{"keys",
                       [](json& s, double at) {
                           Key(s, at, "Down");
                           Key(s, at + 0.3, "Submit");
                       },
                       [](json& s, double at) {
                           Key(s, at, "Down");
                           Key(s, at + 0.3, "Submit");
                       },
                       [](json& s, double at) { Key(s, at, "Submit"); },
                       [](json& s, double at) {
                           Key(s, at, "Down");
                           Key(s, at + 0.3, "Submit");
                       },
                       [](json& s, double at) {
                           Key(s, at, "Menu");        // pause
                           Key(s, at + 1, "Menu");    // arms leaving
                           Key(s, at + 1.5, "Menu");  // leaves
                       }};

class LaunchToQuitTest : public ::testing::TestWithParam<Controls> {
protected:
    testing_support::GameRun Play(const json& script, double seconds,
                                  const std::string& more = "--no-render") {
        return game.Play(script, "--seconds " + std::to_string(seconds) + " " + more);
    }
    static SDL_Surface* LoadRgba(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }
    static bool StarIsFilled(SDL_Surface* shot, int x, int y) {
        const auto* pixel = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        Uint8 r, g, b, a;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(pixel), shot->format, &r, &g, &b, &a);
        return r > 200 && g > 150 && b < 120;
    }

    testing_support::ScriptedGame game;
};

TEST_P(LaunchToQuitTest, FromTheMainMenuThroughACourseAndBackToQuitting) {
    const Controls& controls = GetParam();
    const json clear =
        json::parse(std::ifstream(std::string(COMETSHOT_TEST_DATA_DIR) + "/clears/Scene-Course-1-1.json"));
    const double clearLength = clear.back()["at"].get<double>();

    // Main menu → chapter map → the first course's info → play.
    json script = json::array();
    controls.start(script, 1.0);
    controls.openFirstCourse(script, 4.0);
    controls.play(script, 5.5);
    testing_support::GameRun run = Play(script, 10);
    ASSERT_EQ(run.trace.front()["scene"], "Scene-MainMenu");
    ASSERT_TRUE(RealTimeOf(run.trace, [](const json& l) { return IsSceneLoad(l, "Scene-CourseSelect"); }));
    std::optional<double> course =
        RealTimeOf(run.trace, [](const json& l) { return IsSceneLoad(l, "Scene-Course-1-1"); });
    ASSERT_TRUE(course) << "the chapter map did not start course 1-1";

    // Cleared by its script; the next course follows.
    AppendLater(script, clear, *course);
    run = Play(script, *course + clearLength + 10);
    std::optional<double> cleared =
        RealTimeOf(run.trace, [](const json& l) { return IsEvent(l, "OnCourseClear"); });
    ASSERT_TRUE(cleared) << "the script did not clear course 1-1";
    ASSERT_TRUE(RealTimeOf(run.trace, [](const json& l) { return IsDialogOpened(l, "CourseClear"); }));
    controls.nextCourse(script, *cleared + kReadTheStars);
    run = Play(script, *cleared + kReadTheStars + 4);
    std::optional<double> next =
        RealTimeOf(run.trace, [](const json& l) { return IsSceneLoad(l, "Scene-Course-1-2"); });
    ASSERT_TRUE(next) << "next course did not load course 1-2";

    // Paused and left: back on the chapter map.
    controls.pauseAndLeave(script, *next + 3);
    run = Play(script, *next + 8);
    ASSERT_TRUE(RealTimeOf(run.trace, [](const json& l) { return IsDialogOpened(l, "GamePaused"); }));
    std::optional<double> map = RealTimeOf(
        run.trace, [](const json& l) { return IsSceneLoad(l, "Scene-CourseSelect"); }, 2);
    ASSERT_TRUE(map) << "leaving the course did not go back to the chapter map";

    // On the map course 1-1 shows its stars; "Menu" goes to the main menu, "Menu" there quits.
    Key(script, *map + 3, "Menu");
    Key(script, *map + 7, "Menu");
    const double limit = *map + 15;
    run = Play(script, limit, "--screenshot " + game.dir.File("map.png") + "@" + std::to_string(*map + 2.5));
    EXPECT_EQ(run.exitCode, 0) << game.Output();
    std::optional<double> menu = RealTimeOf(
        run.trace, [](const json& l) { return IsSceneLoad(l, "Scene-MainMenu"); }, 2);
    ASSERT_TRUE(menu) << "Menu on the chapter map did not go back to the main menu";
    std::optional<double> exiting =
        RealTimeOf(run.trace, [](const json& l) { return l.value("message", "") == "Exiting app"; });
    ASSERT_TRUE(exiting) << "Menu on the main menu did not quit";
    EXPECT_GT(*exiting, *menu);
    EXPECT_LT(run.trace.back()["realTime"].get<double>(), limit - 1) << "the game did not end when it quit";
    json saved = game.ReadJson("data/save.json");
    EXPECT_EQ(saved["CourseIds"], json::array({"1-1"}));
    EXPECT_EQ(saved["CourseAchievements"], json::array({7}));

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(LoadRgba(game.dir.File("map.png")),
                                                                  SDL_FreeSurface);
    ASSERT_TRUE(shot) << "no screenshot of the chapter map";
    for (int x : kStarsX)
        EXPECT_TRUE(StarIsFilled(shot.get(), x, kStarsY))
            << "the star at x " << x << " of course 1-1 is not filled";
}

INSTANTIATE_TEST_SUITE_P(Controls, LaunchToQuitTest, ::testing::Values(kByPointer, kByKeys),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
