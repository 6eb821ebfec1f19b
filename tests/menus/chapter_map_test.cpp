// The chapter map of the course selection: chapters open by the stars spent on them and the path
// is shown up to the next one; the player reaches one chapter beyond the last open one; arriving
// at a locked chapter with stars enough plays the unlock and saves once; the last played course
// picks the chapter at start; swipes and arrow keys move between chapters; the star total and
// the locks' requirements show on their digits.

#include <gtest/gtest.h>

#include "course_select_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/course.hpp"
#include "game/menus/locked_chapter.hpp"
#include "support/param_name.hpp"

namespace {

using menus_testing::CourseRecord;
using menus_testing::CourseSelectTest;
using nlohmann::json;

// Every star of courses 1-1 to 1-4: 12 stars.
const std::vector<CourseRecord> kTwelveStars = {{"1-1", 7}, {"1-2", 7}, {"1-3", 7}, {"1-4", 7}};
// 9 stars.
const std::vector<CourseRecord> kNineStars = {{"1-1", 7}, {"1-2", 7}, {"1-3", 7}};

// Counts the Info messages equal to "Game saved." in the capture. The tests make the capture after
// Load(), so the count covers what the moves cause, not what loading logs.
int SavesIn(const engine::LogCapture& log) {
    int saves = 0;
    for (const std::string& message : log.Messages(engine::LogLevel::Info))
        if (message == "Game saved.") ++saves;
    return saves;
}

struct ProgressCase {
    const char* name;
    int usedStars;
    int openChapters;
};

class ChapterProgressTest : public CourseSelectTest, public ::testing::WithParamInterface<ProgressCase> {};

// Save() has to come before Load(), since the scene takes its progress from the save as it starts.
// No course record is passed, so the spent stars alone decide.
TEST_P(ChapterProgressTest, OpensTheChaptersTheSpentStarsReachAndShowsThePathToTheNext) {
    Save(GetParam().usedStars);
    Load();
    EXPECT_EQ(Chapters().Progress, GetParam().openChapters);
    const auto& segments = t.world.Find("Path")->transform().children();
    ASSERT_EQ(segments.size(), 23u);
    for (size_t j = 0; j < segments.size(); ++j) {
        SCOPED_TRACE("segment " + std::to_string(j));
        auto* animator = segments[j]->gameObject().GetComponent<engine::Animator>();
        // With 1 open chapter segments 0 to 2 show, with 2 open segments 0 to 4. With all 12 open
        // the bound is 24, past the last index 22, so the whole path shows.
        const bool shown = static_cast<int>(j) <= 2 * GetParam().openChapters;
        EXPECT_EQ(animator->GetBool("IsHidden"), !shown);
        // At start the path is already where it belongs, without animating.
        EXPECT_TRUE(animator->IsInState(shown ? "Show" : "Hidden"));
    }
}

// Chapter 3 opens at 22 spent stars, as its lock shows further down, and 33 is not yet enough for
// the fourth. The last lock asks for 130, which 500 exceeds.
INSTANTIATE_TEST_SUITE_P(Stars, ChapterProgressTest,
                         ::testing::Values(ProgressCase{"none spent", 0, 1},
                                           ProgressCase{"second chapter's", 10, 2},
                                           ProgressCase{"between two requirements", 33, 3},
                                           ProgressCase{"all", 500, 12}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// With nothing spent the last open chapter is 1, so the range is 1 to 2. Both ends are tried:
// going back from 1 and going on from 2.
TEST_F(CourseSelectTest, ThePlayerReachesOneChapterBeyondTheLastOpenOne) {
    Save(0);
    Load();
    EXPECT_EQ(Chapters().CurrentChapter(), 1);
    Chapters().PreviousChapter();
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), 1);
    Chapters().NextChapter();
    EXPECT_TRUE(Chapters().IsMoving());
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
    Chapters().NextChapter();
    // Asking before a frame runs shows that the move is refused at once, not started and taken
    // back. The wait then confirms that nothing follows.
    EXPECT_FALSE(Chapters().IsMoving());
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
}

// Nine stars are one short of the ten that chapter 2 costs. The player may fly there all the same;
// what is withheld is the unlock, so no star is spent and nothing is saved.
TEST_F(CourseSelectTest, ALockedChapterWithTooFewStarsShowsItsCoursesUnplayable) {
    Save(0, kNineStars);
    Load();
    engine::LogCapture log;
    MoveTo(2);
    Seconds(5);
    EXPECT_EQ(Courses().Chapter, 2);
    // A Progress of -1 lies below the first button's index 0, so no button can be pressed.
    EXPECT_EQ(Courses().Progress, -1);
    for (auto* button : t.world.Find("Courses")->GetComponentsInChildren<engine::Button>())
        EXPECT_FALSE(button->interactable());
    EXPECT_EQ(SaveState().UsedStars, 0);
    EXPECT_EQ(SavesIn(log), 0);
    EXPECT_TRUE(t.world.Find("Chapter 2")->GetComponentInChildren<game::LockedChapter>()->IsLocked);
}

// Twelve stars cover the ten of chapter 2. The unlock raises UsedStars from 0 to 10, and the two
// stars over stay unspent.
TEST_F(CourseSelectTest, ArrivingAtALockedChapterWithStarsEnoughUnlocksItAndSavesOnce) {
    Save(0, kTwelveStars);
    Load();
    engine::LogCapture log;
    MoveTo(2);
    // The unlock holds the list closed and the map still until it has played.
    EXPECT_EQ(Courses().Progress, -1);
    // This call falls into the unlock and has to be ignored. IsMoving() would also be false after
    // a finished flight, so the later check that the chapter is still 2 is needed as well.
    Chapters().PreviousChapter();
    Seconds(0.5);
    EXPECT_FALSE(Chapters().IsMoving());
    Seconds(4);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
    EXPECT_FALSE(t.world.Find("Chapter 2")->GetComponentInChildren<game::LockedChapter>()->IsLocked);
    EXPECT_EQ(SaveState().UsedStars, 10);
    // Reading the file back shows that it was written after the stars were spent, which the state
    // in memory could not tell.
    EXPECT_EQ(json::parse(folder.Read("save.json"))["UsedStars"], 10);
    EXPECT_EQ(SavesIn(log), 1);
    EXPECT_EQ(Chapters().Progress, 2);
    EXPECT_EQ(Courses().Progress, 6);
    // The path to chapter 3 has opened.
    EXPECT_FALSE(t.world.Find("Segment 4")->GetComponent<engine::Animator>()->GetBool("IsHidden"));
    // Coming back to it later unlocks nothing again.
    MoveTo(1);
    MoveTo(2);
    Seconds(4);
    EXPECT_EQ(SavesIn(log), 1);
}

struct LastPlayedCase {
    const char* name;
    const char* lastPlayed;
    int usedStars;
    int selected;
};

class LastPlayedTest : public CourseSelectTest, public ::testing::WithParamInterface<LastPlayedCase> {};

TEST_P(LastPlayedTest, TheChapterOfTheLastPlayedCourseIsSelectedWhenOpen) {
    Save(GetParam().usedStars, {}, GetParam().lastPlayed);
    Load();
    EXPECT_EQ(Chapters().CurrentChapter(), GetParam().selected);
    EXPECT_EQ(Courses().Chapter, GetParam().selected);
}

// An id beyond the open chapters falls back to the last open one, not to the reachable locked
// chapter after it: "3-2" with 10 stars spent gives 2, not 3. An empty id or one without a chapter
// number gives chapter 1.
INSTANTIATE_TEST_SUITE_P(Ids, LastPlayedTest,
                         ::testing::Values(LastPlayedCase{"none", "", 10, 1},
                                           LastPlayedCase{"an open chapter", "2-3", 10, 2},
                                           LastPlayedCase{"beyond the open chapters", "3-2", 10, 2},
                                           LastPlayedCase{"the last chapter", "12-6", 500, 12},
                                           LastPlayedCase{"not a number", "x-1", 10, 1}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

struct SwipeCase {
    const char* name;
    int startChapter;
    float dx;  // screen pixels, positive to the right
    int selected;
};

class SwipeTest : public CourseSelectTest, public ::testing::WithParamInterface<SwipeCase> {};

// Ten spent stars open chapters 1 and 2, and the last played course puts the map on the one to
// start from. The cases lie on both sides of the threshold, at 40 and 60 pixels.
TEST_P(SwipeTest, ASwipeOfFiftyPixelsOrMoreMovesAChapterAgainstItsDirection) {
    Save(10, {}, std::to_string(GetParam().startChapter) + "-1");
    Load();
    ASSERT_EQ(Chapters().CurrentChapter(), GetParam().startChapter);
    Swipe({700, 420}, GetParam().dx);
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), GetParam().selected);
    // The map springs back to where the chapter puts it.
    EXPECT_EQ(Chapters().CameraOffsetX, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, SwipeTest,
                         ::testing::Values(SwipeCase{"forty to the left", 1, -40, 1},
                                           SwipeCase{"sixty to the left", 1, -60, 2},
                                           SwipeCase{"sixty to the right", 2, 60, 1},
                                           SwipeCase{"forty to the right", 2, 40, 2}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// The press is not released, so the drag is still going on when the offset is read. From 700 to
// 500 the pointer goes 200 pixels left, and the offset is a tenth of that with the opposite sign:
// 20.
TEST_F(CourseSelectTest, ADragPullsTheMapALittleAlong) {
    Save(0);
    Load();
    pointer = {700, 420};
    Frame(pointer, [&] { t.world.input().Press("Tap"); });
    Frame(pointer = {600, 420}, [] {});
    Frame(pointer = {500, 420}, [] {});
    EXPECT_FLOAT_EQ(Chapters().CameraOffsetX, 20);
}

TEST_F(CourseSelectTest, UnconsumedArrowKeysMoveBetweenChaptersWhileNoDialogIsOpen) {
    Save(10);
    Load();
    // The focus takes the arrows until nothing lies further that way; the next press is the
    // map's and flies to the neighbouring chapter.
    auto pressUntilChapter = [&](const char* arrow, int chapter) {
        // The limit of 12 presses ends the loop when an arrow does not reach the map; the chapter
        // returned then differs from the one asked for and the expectation fails.
        for (int press = 0; press < 12 && Chapters().CurrentChapter() != chapter; ++press) {
            Press(arrow);
            Seconds(1);
        }
        return Chapters().CurrentChapter();
    };
    EXPECT_EQ(pressUntilChapter("Right", 2), 2);
    EXPECT_EQ(pressUntilChapter("Left", 1), 1);
    // A press the interface took moves nothing.
    Frame(pointer, [&] {
        t.world.input().Press("Right");
        t.world.input().Consume("Right");
    });
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), 1);
    t.world.Find("Course 1")->GetComponent<game::Course>()->ShowInfo();
    Press("Right");
    Seconds(1);
    EXPECT_EQ(Chapters().CurrentChapter(), 1);
}

struct MovementTimeCase {
    const char* name;
    float cameraOffsetX;
    float distance;
    float start;
};

class MovementTimeTest : public CourseSelectTest, public ::testing::WithParamInterface<MovementTimeCase> {};

// On a linear curve value and time are equal, so the dragged share reads directly as time: 30 of
// 300 is 0.1, and the start is 0.11, the 0.01 of an undragged move on top. The sign of the offset
// does not matter. A drag over the whole distance gives 0.
TEST_P(MovementTimeTest, AMoveStartsWhereTheCameraCurveCoversTheDistanceAlreadyDragged) {
    Save(0);
    Load();
    Chapters().CameraMovementCurve = engine::Curve::Linear();
    Chapters().CameraOffsetX = GetParam().cameraOffsetX;
    EXPECT_NEAR(Chapters().ResolveMovementTime(GetParam().distance), GetParam().start, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, MovementTimeTest,
                         ::testing::Values(MovementTimeCase{"not dragged", 0, 300, 0.01f},
                                           MovementTimeCase{"a tenth dragged", 30, 300, 0.11f},
                                           MovementTimeCase{"a tenth dragged the other way", -30, 300, 0.11f},
                                           MovementTimeCase{"all of it dragged", 300, 300, 0}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

// The digits a number of digit slots shows, as frame numbers.
std::vector<int> Digits(const engine::Transform& number) {
    // Slots of zero width are unused and left out, so the result has one entry per digit shown:
    // 130 gives 1, 3, 0.
    std::vector<int> digits;
    for (engine::Transform* slot : number.children())
        if (slot->gameObject().GetComponent<engine::RectTransform>()->size().x > 0)
            digits.push_back(slot->gameObject().GetComponent<engine::Image>()->Frame);
    return digits;
}

// The three courses at 7 have all three stars, and 5 has two of its three bits set, so the total
// begins at 9 + 2 = 11.
TEST_F(CourseSelectTest, TheStarTotalFollowsTheSaveStateAndEachLockShowsItsRequirement) {
    Save(0, {{"1-1", 7}, {"1-2", 7}, {"1-3", 7}, {"1-4", 5}});
    Load();
    const engine::Transform& total = *t.world.Find("Total Stars")->transform().Find("Number");
    EXPECT_EQ(Digits(total), (std::vector<int>{1, 1}));
    // This adds the bit that 5 lacks and makes the total 12. No frame runs before the digits are
    // read again, so they have to change within the call.
    SaveState().UnlockAchievement("1-4", game::Achievements::Star_TimeLimit);
    EXPECT_EQ(Digits(total), (std::vector<int>{1, 2}));
    EXPECT_EQ(Digits(*t.world.Find("Chapter 3")->transform().Find("Lock/Stars/Number")),
              (std::vector<int>{2, 2}));
    EXPECT_EQ(Digits(*t.world.Find("Chapter 12")->transform().Find("Lock/Stars/Number")),
              (std::vector<int>{1, 3, 0}));
}

}  // namespace
