// The pause panel on a course with the game's HUD: the score texts, the title outside a
// course, the sliders set silently as the dialog opens and taking effect at once, the sample
// sound's rate limit, and the settings written only as the panel closes, whichever way.

#include "game/hud/pause_menu.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/background_music.hpp"
#include "game/hud/in_game_menu.hpp"
#include "game/persistence/settings.hpp"
#include "support/param_name.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;
using nlohmann::json;

// Frames of exactly 1/64 s, so that real time adds up without rounding.
constexpr float kFrame = 1.0f / 64;

// Builds the JSON of a small course: the persistence template, an object with the par and the
// gameplay systems, and the comet. The par matters to the score bar, which shows the shots as a
// difference from it.
json Course(int par) {
    return {{"objects",
             {{{"template", "templates/persistence.json"}},
              {{"name", "Course"},
               {"components",
                {{{"type", "CourseProperties"},
                  {"PAR", par},
                  {"GameplaySystems", "templates/gameplay_systems.json"}}}}},
              {{"template", "templates/comet.json"}, {"name", "Comet"}}}}};
}

// Each test calls Load before anything else, because the accessors below look into the loaded
// scene and dereference what they find without a check. They search again on every call, so
// nothing stale is held when a test loads a second scene.
class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest() {
        // The temporary directory becomes an asset root, so the scene files written into it can be
        // loaded by name like the game's own.
        t.world.assets().AddRoot(dir.path().string());
        dir.Write("scenes/Scene-CourseSelect.json", R"({"objects": [{"name": "Course Selection"}]})");
    }

    // Writes the course to disk first and then loads it by name. The name is part of the test
    // data, since the panel's title is derived from it. One frame runs before the test goes on.
    void Load(const std::string& name = "Scene-Course-3-7", int par = 3) {
        dir.Write("scenes/" + name + ".json", Course(par).dump());
        engine::Scenes(t.world).SetSceneList({name, "Scene-CourseSelect"});
        engine::Scenes(t.world).LoadSceneNow(name);
        t.Frames(1, kFrame);
    }
    engine::Transform& Panel() const { return *t.world.FindWithTag("HUD")->transform().Find("Menu/Pause"); }
    // The path may name a row instead of the text itself, since the Text is looked up through the
    // row's children.
    std::string TextOf(const char* path) const {
        return Panel().Find(path)->gameObject().GetComponentInChildren<engine::Text>()->String;
    }
    engine::Slider& SliderOf(const char* row) const {
        return *Panel().Find(std::string(row) + "/Slider")->gameObject().GetComponent<engine::Slider>();
    }
    engine::AudioSource& Sample() const { return *Panel().gameObject().GetComponent<engine::AudioSource>(); }
    game::InGameMenu& Menu() const { return *t.world.FindObjectOfType<game::InGameMenu>(); }
    game::InGameStateManager& State() const { return *t.world.FindObjectOfType<game::InGameStateManager>(); }
    // Settings::Current is global rather than owned by the world, and is dereferenced here, so it
    // has to be set by the time a test asks for it.
    game::Settings& Settings() const { return *game::Settings::Current; }
    // Whether the sample sound started since the last look (stopping it, to see the next start).
    bool SampleStarted() const {
        // The state is read before Stop, which would otherwise make the answer false every time.
        // Calling this also forgets an earlier start, so a test can use it just to clear the
        // slate.
        bool playing = Sample().IsPlaying();
        Sample().Stop();
        return playing;
    }
    // The settings file's volumes; null members while no file is written.
    json SavedVolumes() const {
        std::string text = folder.Read("settings.json");
        // The placeholder text is not JSON and must not reach the parser. Nulls in the same two
        // members let a caller compare the result before and after: the first file written then
        // counts as a change.
        if (text == "<none>") return {{"SfxVolume", nullptr}, {"MusicVolume", nullptr}};
        json saved = json::parse(text);
        return {{"SfxVolume", saved["SfxVolume"]}, {"MusicVolume", saved["MusicVolume"]}};
    }

    // Members are destroyed in reverse order, so the world declared last goes first and both
    // directories outlive it. Keep the world below them.
    testing_support::TempDataFolder folder;
    testing_support::TempDir dir;
    testing_support::TestWorld t;
};

// The time text is the shots minus the par, with a plus sign only above par. With a par of 3, one
// shot gives "-2", three give "0" and four give "+1".
TEST_F(PauseMenuTest, TheScoreBarShowsShotsAgainstParAndTheCandyGathered) {
    Load("Scene-Course-3-7", 3);
    struct Case {
        int shots, collectibles, total;
        const char* time;
        const char* candy;
    };
    const Case cases[] = {
        {1, 0, 0, "-2", "0/0"}, {3, 1, 5, "0", "1/5"}, {4, 5, 5, "+1", "5/5"}, {5, 2, 4, "+2", "2/4"}};
    for (const Case& c : cases) {
        game::InGameStateManager& state = State();
        state.Shots = c.shots;
        state.Collectibles = c.collectibles;
        state.CollectiblesTotal = c.total;
        // The state's fields are plain values, and the texts follow on the broadcast, so the
        // fields have to be set before it. No frame runs between the event and the checks.
        GlobalEvents::BroadcastTurnStartEvent(c.shots, game::Team::Player);
        EXPECT_EQ(TextOf("Score Bar/Time"), c.time);
        EXPECT_EQ(TextOf("Score Bar/Candy"), c.candy);
    }
    // A candy collected during a turn updates the bar at once.
    State().Collectibles = 3;
    // The total is still 4 from the last case, hence "3/4".
    GlobalEvents::BroadcastPhotonCollectedEvent(3);
    EXPECT_EQ(TextOf("Score Bar/Candy"), "3/4");
}

// The last number of a course's scene name ends the title: 3-7 gives "Neptune - 7". A name without
// course numbers falls back to the fixed title.
TEST_F(PauseMenuTest, TheTitleIsTheCourseNameInACourseAndTestOneElsewhere) {
    Load("Scene-Course-3-7");
    EXPECT_EQ(TextOf("Title"), "Neptune - 7");
    Load("Scene-Sandbox");
    EXPECT_EQ(TextOf("Title"), "Test - 1");
}

TEST_F(PauseMenuTest, OpeningSetsTheSlidersToTheStoredVolumesSilentlyAndTheyTakeEffectAtOnce) {
    Load();
    // The settings are changed behind the sliders' backs, so the values read after ShowMenu can
    // only have come from the opening.
    Settings().SfxVolume = 0.3f;
    Settings().MusicVolume = 0.8f;
    // Drops any start from before the menu opens, so that the check below concerns the opening
    // alone.
    SampleStarted();
    Menu().ShowMenu();
    EXPECT_FLOAT_EQ(SliderOf("Effects").value(), 0.3f);
    EXPECT_FLOAT_EQ(SliderOf("Music").value(), 0.8f);
    EXPECT_FALSE(SampleStarted()) << "no sound on opening";

    // Unlike the opening, this change must reach the stored setting, the listener's volume and the
    // sample sound, all without a frame in between.
    SliderOf("Effects").SetValue(0.5f);
    EXPECT_FLOAT_EQ(Settings().SfxVolume, 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.5f);
    EXPECT_TRUE(SampleStarted());
    SliderOf("Music").SetValue(0.4f);
    EXPECT_FLOAT_EQ(Settings().MusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(t.world.FindObjectOfType<game::BackgroundMusic>()->Volume,
                    game::BackgroundMusic::Constants::MusicVolumeShare * 0.4f)
        << "the music keeps its share of the setting";
    // The check on the effects slider stopped the sample, so a sound playing here would have come
    // from the music slider.
    EXPECT_FALSE(SampleStarted()) << "the music slider plays no sample";

    // Any other dialog hides the panel.
    Menu().HideMenu();
    GlobalEvents::BroadcastCourceClearEvent();
    // Hidden means a scale of zero here, so the test reads the scale and not the active flag.
    EXPECT_EQ(Panel().localScale(), engine::Vec3(0));
}

// The loop lasts 64 frames, one second. 19 frames are 0.297 s, still within the limit, and 20 are
// 0.3125 s, so the sample starts on frames 0, 20, 40 and 60.
TEST_F(PauseMenuTest, DraggingTheEffectsSliderPlaysTheSampleAtMostEveryThirdOfASecondOfRealTime) {
    Load();
    Menu().ShowMenu();
    t.Frames(1, kFrame);
    // The rate limit has to run on unscaled time: game time stands still here, and measured by it
    // the sample would never be due again.
    ASSERT_EQ(t.world.time().timeScale(), 0) << "real time runs while the game stands still";
    std::vector<double> starts;
    for (int frame = 0; frame < 64; ++frame) {
        // The value alternates so that each frame really changes the slider, as a drag does.
        SliderOf("Effects").SetValue(frame % 2 ? 0.2f : 0.8f);
        // The sample is stopped on every frame, so a later start is seen even if the clip would
        // have gone on playing.
        if (SampleStarted()) starts.push_back(t.world.time().unscaledTime());
        t.Frames(1, kFrame);
    }
    // At 0, then the first frame more than 0.3 s later each time: 20 frames of 1/64 s.
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_DOUBLE_EQ(starts[i] - starts[i - 1], 20 * double{kFrame});
}

struct CloseCase {
    const char* name;
    // Closes the panel (the test is a PauseMenuCloseTest).
    std::function<void(PauseMenuTest&)> close;
};

// Adds the parameter to the shared fixture. The helpers are public because the lambdas in the
// parameter list call them from outside the class.
class PauseMenuCloseTest : public PauseMenuTest, public ::testing::WithParamInterface<CloseCase> {
public:
    // Submits the button directly, without moving the focus or using the pointer.
    void Press(const char* button) {
        Panel()
            .Find(std::string("Buttons/") + button + "/Button")
            ->gameObject()
            .GetComponent<engine::Button>()
            ->OnSubmit();
    }
    // Press and release both fall within one input frame, and the single frame after them lets the
    // game react before the next call.
    void ReleaseMenu() {
        t.world.input().BeginFrame();
        t.world.input().Press("Menu");
        t.world.input().Release("Menu");
        t.Frames(1, kFrame);
    }
};

TEST_P(PauseMenuCloseTest, TheSettingsAreWrittenOnlyAsThePanelCloses) {
    Load();
    Menu().ShowMenu();
    t.Frames(2, kFrame);
    // Taken after the panel has opened, so whatever was on disk by then, even nothing, is the
    // state that moving the sliders must leave alone.
    const json before = SavedVolumes();
    SliderOf("Effects").SetValue(0.2f);
    SliderOf("Music").SetValue(0.9f);
    // Leaves time for a delayed write to show itself before the comparison.
    t.Frames(10, kFrame);
    EXPECT_EQ(SavedVolumes(), before) << "moving a slider writes nothing";
    GetParam().close(*this);
    // The ways of closing need not write on the same frame, so the loop waits until the file
    // changes, for at most 200 frames or 3.125 s.
    for (int frame = 0; frame < 200 && SavedVolumes() == before; ++frame)
        t.Frames(1, kFrame);
    json saved = SavedVolumes();
    // Nulls mean that no file was written. The test has to stop here, since converting a null to
    // float would throw.
    ASSERT_FALSE(saved["SfxVolume"].is_null());
    EXPECT_FLOAT_EQ(saved["SfxVolume"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(saved["MusicVolume"].get<float>(), 0.9f);
}

// GoogleTest accepts only letters, digits and underscores in test names, and one of these names
// has spaces, so they pass through ParamName.
INSTANTIATE_TEST_SUITE_P(
    Ways, PauseMenuCloseTest,
    ::testing::Values(
        CloseCase{"resume", [](PauseMenuTest& p) { static_cast<PauseMenuCloseTest&>(p).Press("Resume"); }},
        CloseCase{"restart", [](PauseMenuTest& p) { static_cast<PauseMenuCloseTest&>(p).Press("Restart"); }},
        CloseCase{"leave", [](PauseMenuTest& p) { static_cast<PauseMenuCloseTest&>(p).Press("Leave"); }},
        CloseCase{"Menu released twice",
                  [](PauseMenuTest& p) {
                      auto& test = static_cast<PauseMenuCloseTest&>(p);
                      test.ReleaseMenu();
                      test.ReleaseMenu();
                  }}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
