// The course clear screen: the stars of earlier plays shown at once in the old colour, the
// stars of this play stamped one after another in real time with sounds 3 - count, 2, 3 ...,
// the stamp's animation and sound at the end, the second star's icon by the course's kind,
// and the panel hidden by any other dialog.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/hud/course_clear_menu.hpp"
#include "game/persistence/save_state.hpp"
#include "support/param_name.hpp"
#include "support/sine_wav.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using A = game::Achievements;
using game::CourseClearMenu;
using game::ModalDialogType;
using nlohmann::json;

// Frames of exactly 1/1024 s, so real time adds up without rounding; each wait of the
// sequence resumes within one frame of being due.
constexpr float kFrame = 1.0f / 1024;
constexpr double kTolerance = 0.01;
// The star sounds are tones of these lengths, told apart by their lengths on the mixer.
constexpr float kSoundSeconds[] = {4, 5, 6};
const engine::Color kOld(0.5f, 0.5f, 0.6f, 1);
const engine::Color kNew(1, 1, 1, 1);

json Slot(const char* name) {
    return {{"name", name}, {"children", {{{"name", "Star"}, {"components", {{{"type", "Image"}}}}}}}};
}

// starSounds sets how many clips the menu gets. With 1, just index 0 has a clip and the later
// stars are stamped in silence.
json Panel(int starSounds) {
    json sounds = json::array();
    for (int i = 0; i < starSounds; ++i)
        sounds.push_back("audio/star-" + std::to_string(i) + ".wav");
    json stars = {Slot("1"),
                  Slot("2"),
                  Slot("3"),
                  {{"name", "Icon"}, {"id", "icon"}, {"components", {{{"type", "Image"}}}}}};
    // The dialog opens at time scale 0, so the stamp's animator has to run on unscaled time to
    // reach its state.
    json stamp = {
        {"name", "Graphic"},
        {"components",
         {{{"type", "Animator"}, {"Controller", "anim/hud/stamp.json"}, {"UpdateMode", "UnscaledTime"}},
          {{"type", "AudioSource"}, {"Clip", "audio/stamp.wav"}}}}};
    json menu = {{"type", "CourseClearMenu"},
                 {"EmptyStar", "art/hud/star_empty.svg"},
                 {"FilledStar", "art/hud/star_filled.svg"},
                 {"CandyIcon", "art/hud/goal_candy.svg"},
                 {"RaceIcon", "art/hud/goal_race.svg"},
                 {"OldStarColor", {kOld.r, kOld.g, kOld.b, kOld.a}},
                 {"NewStarColor", {kNew.r, kNew.g, kNew.b, kNew.a}},
                 {"SecondStarIcon", {{"ref", "icon"}}},
                 {"StarSounds", sounds}};
    return {{"name", "Course Clear"},
            {"components", {menu}},
            {"children",
             {{{"name", "Title"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Stars"}, {"children", stars}},
              {{"name", "Stamp"}, {"children", {stamp}}}}}};
}

// With PAR 2 and a single candy, two shots or fewer earn the par star and Collectibles 1 earns the
// second star of a "Candy" course.
json Course(const char* secondStar, int starSounds) {
    return {{"objects",
             {{{"template", "templates/persistence.json"}},
              {{"name", "Course"},
               {"components", {{{"type", "CourseProperties"}, {"PAR", 2}, {"SecondStar", secondStar}}}}},
              {{"name", "State"},
               {"components", {{{"type", "InGameStateManager"}}, {{"type", "TextAssetManager"}}}}},
              {{"name", "Comet"}, {"tag", "Player"}, {"components", {{{"type", "AudioSource"}}}}},
              {{"name", "Candy"}, {"tag", "Photon"}},
              Panel(starSounds)}}};
}

struct Timeline {
    std::map<std::string, double> stamped;       // slot name -> real time it turned NewStarColor
    std::vector<std::pair<double, int>> sounds;  // real time and index of each star sound
    std::optional<double> stampAnimation;
    std::optional<double> stampSound;
};

// The order is Load, Open, Record: Load builds the course and the turn state, Open notes the start
// time, and Record measures from it.
class CourseClearMenuTest : public ::testing::Test {
protected:
    CourseClearMenuTest() {
        // The tones are written before a scene names them, and the folder becomes an asset root so
        // that paths such as audio/star-0.wav resolve to them.
        for (int i = 0; i < 3; ++i)
            dir.Write("audio/star-" + std::to_string(i) + ".wav", testing_support::SineWav(kSoundSeconds[i]));
        t.world.assets().AddRoot(dir.path().string());
    }

    // Loads course 3-7 with the stars stored before, starts it, and sets the turn state.
    CourseClearMenu& Load(const char* secondStar, A before, int shots, int collectibles, int starSounds = 3) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Course-3-7", Course(secondStar, starSounds),
                                             "course.json");
        // The earlier stars are stored under 3-7, the course id in the scene's name, before the
        // first frame; with Nothing the save is left untouched.
        if (before != A::Nothing) game::SaveState::Current->UnlockAchievement("3-7", before);
        // A frame of zero length lets the objects start without moving the clock. The turn state
        // is written after it, so start-up cannot overwrite it.
        t.Frames(1, 0);
        state = t.world.FindObjectOfType<game::InGameStateManager>();
        state->Shots = shots;
        state->Collectibles = collectibles;
        return *t.world.FindObjectOfType<CourseClearMenu>();
    }
    engine::Image& Star(const char* slot) {
        return *t.world.Find("Stars")
                    ->transform()
                    .Find(std::string(slot) + "/Star")
                    ->gameObject()
                    .GetComponent<engine::Image>();
    }
    // Opens the dialog at time scale 0, as the in-game menu does.
    void Open() {
        t.world.time().SetTimeScale(0);
        opened = t.world.time().unscaledTime();
        game::GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType::CourseClear);
    }
    // Runs frames and records what happens, in real time since the dialog opened.
    Timeline Record(double seconds = 4.5) {
        const double start = opened;
        Timeline timeline;
        auto* graphic = t.world.Find("Graphic");
        std::set<int> playing;
        while (t.world.time().unscaledTime() - start < seconds) {
            t.Frames(1, kFrame);
            double now = t.world.time().unscaledTime() - start;
            // The colour alone is not enough, as an empty star may be white too; the art must be
            // the filled star. emplace keeps the first time, so later frames do not move it.
            for (const char* slot : {"1", "2", "3"})
                if (Star(slot).Color == kNew && Star(slot).Art &&
                    Star(slot).Art->path.find("filled") != std::string::npos)
                    timeline.stamped.emplace(slot, now);
            for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
                if (!Mix_Playing(c)) {
                    // Forgetting a silent channel lets the next sound on it count as a new start.
                    playing.erase(c);
                    continue;
                }
                // insert fails for a channel already known to be playing, so a sound is recorded
                // once, in the frame it is first seen.
                if (!playing.insert(c).second) continue;
                if (auto index = StarSoundIndex(Mix_GetChunk(c))) timeline.sounds.push_back({now, *index});
            }
            if (!timeline.stampAnimation && graphic->GetComponent<engine::Animator>()->IsInState("Stamp"))
                timeline.stampAnimation = now;
            if (!timeline.stampSound && graphic->GetComponent<engine::AudioSource>()->IsPlaying())
                timeline.stampSound = now;
        }
        return timeline;
    }
    // Which star sound a mixer chunk plays, by its length.
    static std::optional<int> StarSoundIndex(const Mix_Chunk* chunk) {
        // SDL_mixer holds a loaded chunk in the device's format, so the opened spec is needed to
        // turn bytes into seconds.
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Two bytes per sample are assumed: at 44100 Hz in stereo, 705600 bytes / (2 * 2 * 44100)
        // gives 4 s, which is index 0.
        double seconds = chunk->alen / (2.0 * channels * frequency);
        // The lengths are 1 s apart, so a window of 0.1 s cannot match two of them; a sound of
        // another length gives no index.
        for (int i = 0; i < 3; ++i)
            if (std::abs(seconds - kSoundSeconds[i]) < 0.1) return i;
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the world goes before the folders it reads and
    // writes.
    testing_support::TempDataFolder folder;
    testing_support::TempDir dir;
    testing_support::TestWorld t;
    game::InGameStateManager* state = nullptr;
    double opened = 0;
};

// Early by more than rounding fails, late by up to kTolerance passes: for 1.75 the range is
// 1.749999 to 1.76.
void ExpectAt(double actual, double expected) {
    EXPECT_NEAR(actual, expected, kTolerance);
    EXPECT_GE(actual, expected - 1e-6);
}

TEST_F(CourseClearMenuTest, AFirstClearWithThreeStarsStampsThemOneAfterAnotherThenTheStamp) {
    CourseClearMenu& menu = Load("Candy", A::Nothing, 2, 1);
    EXPECT_FALSE(menu.IsOpen());
    Open();
    Timeline timeline = Record();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.transform().localScale(), engine::Vec3(1));
    ASSERT_EQ(timeline.stamped.size(), 3u);
    // The first star comes at 1.75 s and the others 0.75 s apart; each sound leads its star by 0.1
    // s, as 1.65 before 1.75.
    ExpectAt(timeline.stamped["1"], 1.75);
    ExpectAt(timeline.stamped["2"], 2.5);
    ExpectAt(timeline.stamped["3"], 3.25);
    ASSERT_EQ(timeline.sounds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(timeline.sounds[i].second, i);
        ExpectAt(timeline.sounds[i].first, 1.65 + 0.75 * i);
    }
    ASSERT_TRUE(timeline.stampAnimation && timeline.stampSound);
    // The stamp moves 0.5 s after the last star (3.25 + 0.5) and is heard 0.1 s later, inside the
    // 4.5 s that Record runs by default.
    ExpectAt(*timeline.stampAnimation, 3.75);
    ExpectAt(*timeline.stampSound, 3.85);
    EXPECT_EQ(t.world.Find("Title")->GetComponent<engine::Text>()->String, "Course clear!");
}

struct StarCase {
    const char* name;
    const char* secondStar;
    A before;
    int shots;
    int collectibles;
    bool rockyFinished;
    int starSounds;
    // Slot names in ascending order, as the map in Timeline sorts them, not in order of time.
    std::vector<std::string> stamped;
    std::vector<int> sounds;
    std::vector<std::string> shownOldAtOnce;
    // 1.5 s plus 0.75 s per stamped star: 2.25 for one, 3 for two, 3.75 for three.
    double stampAt;
};

class CourseClearStarsTest : public CourseClearMenuTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(CourseClearStarsTest, StampsTheStarsOfThisPlay) {
    const StarCase& p = GetParam();
    Load(p.secondStar, p.before, p.shots, p.collectibles, p.starSounds);
    state->RockyFinished = p.rockyFinished;
    Open();
    std::vector<std::string> old;
    // No frame has run since Open, so the old stars must already show in the old colour and the
    // rest must be empty.
    for (const char* slot : {"1", "2", "3"}) {
        engine::Image& star = Star(slot);
        if (star.Color == kOld) {
            EXPECT_NE(star.Art->path.find("star_filled"), std::string::npos) << slot;
            old.push_back(slot);
        } else {
            EXPECT_NE(star.Art->path.find("star_empty"), std::string::npos) << slot;
        }
    }
    EXPECT_EQ(old, p.shownOldAtOnce);

    Timeline timeline = Record();
    std::vector<std::string> stamped;
    for (auto& [slot, at] : timeline.stamped)
        stamped.push_back(slot);
    EXPECT_EQ(stamped, p.stamped);
    std::vector<int> sounds;
    for (auto& [at, index] : timeline.sounds)
        sounds.push_back(index);
    EXPECT_EQ(sounds, p.sounds);
    ASSERT_TRUE(timeline.stampAnimation);
    ExpectAt(*timeline.stampAnimation, p.stampAt);
    // An old star not earned again keeps its old colour to the end: with 5 shots over PAR 2, slot
    // 3 stays old while 1 and 2 turn new.
    for (const std::string& slot : p.shownOldAtOnce)
        if (std::find(stamped.begin(), stamped.end(), slot) == stamped.end()) {
            EXPECT_EQ(Star(slot.c_str()).Color, kOld) << slot;
        }
}

// Slot 1 is the clear, 2 the second star, 3 par. Sounds start at 3 - count, so one star plays {2}
// and two play {1, 2}. Three stars would play 0, 1, 2, but with one clip just 0 is heard, and the
// timing stays the same.
INSTANTIATE_TEST_SUITE_P(
    Plays, CourseClearStarsTest,
    ::testing::Values(
        StarCase{"only the clear over par", "Candy", A::Nothing, 3, 0, false, 3, {"1"}, {2}, {}, 2.25},
        StarCase{"clear and par", "Candy", A::Nothing, 2, 0, false, 3, {"1", "3"}, {1, 2}, {}, 3},
        StarCase{"all three stored, over par again",
                 "Candy",
                 A::Star_CourseClear | A::Star_Collectibles | A::Star_TimeLimit,
                 5,
                 1,
                 false,
                 3,
                 {"1", "2"},
                 {1, 2},
                 {"1", "2", "3"},
                 3},
        StarCase{"race lost to the opponent", "Race", A::Nothing, 1, 0, true, 3, {"1", "3"}, {1, 2}, {}, 3},
        StarCase{"one sound for three stars",
                 "Candy",
                 A::Nothing,
                 1,
                 1,
                 false,
                 1,
                 {"1", "2", "3"},
                 {0},
                 {},
                 3.75}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(CourseClearMenuTest, ShowsTheIconOfTheSecondStarsKind) {
    Load("Race", A::Nothing, 1, 0);
    // No frame runs after the broadcast, so the icon has to be right as soon as the dialog opens.
    game::GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType::CourseClear);
    EXPECT_NE(t.world.Find("Icon")->GetComponent<engine::Image>()->Art->path.find("goal_race"),
              std::string::npos);
}

TEST_F(CourseClearMenuTest, AnyOtherDialogHidesThePanel) {
    CourseClearMenu& menu = Load("Candy", A::Nothing, 1, 1);
    game::GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType::CourseClear);
    // A position other than zero shows that hiding works through the scale and leaves the position
    // alone.
    menu.transform().SetLocalPosition({5, 6, 0});
    game::GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType::GamePaused);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.transform().localScale(), engine::Vec3(0));
    EXPECT_EQ(menu.transform().localPosition(), engine::Vec3(5, 6, 0));
}

}  // namespace
