// The background music: the course's clip (or its own) on the main camera's source, faded in
// from silence and out on request over 2 s of real time, also while the game is paused; its
// volume from the music setting, apart from the listener's, which follows the effects setting.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "game/effects/background_music.hpp"
#include "persistence/settings_fixture.hpp"
#include "support/sine_wav.hpp"
#include "support/temp_dir.hpp"

namespace {

using game::BackgroundMusic;
using nlohmann::json;
using testing_support::kFrame;

constexpr float kMusicSetting = 0.8f;
constexpr float kSfxSetting = 0.6f;

// The course with its music, the main camera with the source the music plays on, and the
// music itself, with its own clip when ownClip is set.
json MusicScene(bool ownClip) {
    json music = {{"type", "BackgroundMusic"}};
    if (ownClip) music["Music"] = "audio/own-tune.wav";
    return {{"objects",
             {{{"name", "Course"},
               {"components", {{{"type", "CourseProperties"}, {"Music", "audio/course-tune.wav"}}}}},
              {{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"components", {{{"type", "Camera"}}, {{"type", "AudioSource"}, {"Loop", true}}}}},
              {{"name", "Music"}, {"components", {music}}}}}};
}

class BackgroundMusicTest : public ::testing::Test, public testing_support::SettingsFixture {
protected:
    BackgroundMusicTest() {
        dir.Write("audio/course-tune.wav", testing_support::SineWav(3));
        dir.Write("audio/own-tune.wav", testing_support::SineWav(2));
        t.world.assets().AddRoot(dir.path().string());
        game::Settings& settings = CreateSettings();
        settings.MusicVolume = kMusicSetting;
        settings.SfxVolume = kSfxSetting;
    }
    ~BackgroundMusicTest() override { engine::AudioListener::volume = 1; }

    void Load(bool ownClip = false) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Music", MusicScene(ownClip), "music.json");
        music = t.world.FindObjectOfType<BackgroundMusic>();
        source = t.world.Find("Main Camera")->GetComponent<engine::AudioSource>();
    }
    // Runs frames for the given seconds of real time, at the current time scale.
    void RealSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            t.world.RunFrame(kFrame);
    }
    float FullVolume() const { return game::BackgroundMusic::Constants::MusicVolumeShare * kMusicSetting; }

    testing_support::TempDir dir;
    BackgroundMusic* music = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(BackgroundMusicTest, PlaysTheCourseMusicFromSilenceApartFromTheListenerVolume) {
    Load();
    t.Frames(1, 0);  // starts without time passing
    EXPECT_FLOAT_EQ(music->Volume, FullVolume());
    EXPECT_EQ(source->Clip->path, "audio/course-tune.wav");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->IgnoreListenerVolume);
    EXPECT_EQ(source->Volume, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, kSfxSetting);

    RealSeconds(2);
    EXPECT_FLOAT_EQ(source->Volume, FullVolume());
    // The mixer plays it at the music's volume, not lowered by the listener's.
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0);
    EXPECT_NEAR(Mix_Volume(channel, -1), FullVolume() * MIX_MAX_VOLUME, 1);
}

TEST_F(BackgroundMusicTest, ItsOwnMusicComesBeforeTheCourses) {
    Load(true);
    t.Frames(1, 0);
    EXPECT_EQ(source->Clip->path, "audio/own-tune.wav");
}

TEST_F(BackgroundMusicTest, FadesInOverTwoSecondsOfRealTimeWhileTheGameIsPaused) {
    Load();
    t.world.time().SetTimeScale(0);
    t.Frames(1, 0);
    RealSeconds(1);
    EXPECT_NEAR(source->Volume, FullVolume() * 0.5f, 1e-4f);
    EXPECT_EQ(t.world.time().time(), 0);
    RealSeconds(1);
    EXPECT_FLOAT_EQ(source->Volume, FullVolume());
}

TEST_F(BackgroundMusicTest, AfterFadeOutTheVolumeReachesZeroWithinTwoSecondsAndStaysThere) {
    Load();
    t.Frames(1, 0);
    RealSeconds(3);
    music->FadeOut();
    t.world.time().SetTimeScale(0);  // the course-clear or pause dialog stops game time
    RealSeconds(2);
    EXPECT_EQ(source->Volume, 0);
    for (int frame = 0; frame < 180; ++frame) {
        t.world.RunFrame(kFrame);
        ASSERT_EQ(source->Volume, 0) << "frame " << frame;
    }
}

TEST_F(BackgroundMusicTest, FadeInTurnsAFadeOutBackFromWhereItStands) {
    Load();
    t.Frames(1, 0);
    RealSeconds(2);
    music->FadeOut();
    RealSeconds(0.5f);  // down to three quarters
    music->FadeIn();
    RealSeconds(0.25f);
    EXPECT_NEAR(source->Volume, FullVolume() * 0.875f, 1e-4f);
    RealSeconds(0.5f);
    EXPECT_FLOAT_EQ(source->Volume, FullVolume());
}

}  // namespace
