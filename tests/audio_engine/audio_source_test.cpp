// Audio sources on SDL's dummy device: playing, one-shots, stopping, falling silent when
// switched off or destroyed, volume from the source, the listener and distance, and pitch.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "support/param_name.hpp"
#include "support/sine_wav.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using engine::AudioSource;

// Volumes (0 to 128) of the mixer channels that are playing.
std::vector<int> PlayingVolumes() {
    std::vector<int> volumes;
    // Passing -1 asks SDL_mixer for the channel count or volume without changing it. The volumes
    // come in channel order, and a playing channel at volume 0 is still listed.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
    return volumes;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The clip is written before the folder becomes an asset root, so that it is there when a
    // source asks for it.
    AudioSourceTest() {
        dir.Write("audio/test-tone.wav", testing_support::SineWav(2));
        t.world.assets().AddRoot(dir.path().string());
    }
    // The listener's volume is static and outlives the test's world, so it is put back to 1 for
    // the next test.
    ~AudioSourceTest() override { engine::AudioListener::volume = 1; }

    // The type and clip are set last and win over the same names in `fields`. Only x and y of the
    // position reach the object.
    AudioSource& Make(nlohmann::json fields = nlohmann::json::object(), engine::Vec3 position = {0, 0, 0}) {
        fields["type"] = "AudioSource";
        fields["Clip"] = "audio/test-tone.wav";
        auto& go =
            t.Build({{"name", "Speaker"}, {"position", {position.x, position.y}}, {"components", {fields}}});
        EXPECT_TRUE(t.world.system<engine::AudioSystem>().deviceOpen());
        return *go.GetComponent<AudioSource>();
    }

    // Declared before the world so that it is destroyed after it: the clip's folder outlives the
    // sources that use it.
    testing_support::TempDir dir;
    testing_support::TestWorld t;
};

TEST_F(AudioSourceTest, PlaysItsClipAndOneShotsUntilStopped) {
    AudioSource& source = Make();
    EXPECT_NEAR(source.Clip->length, 2, 1e-4);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Play();  // restarts rather than doubles
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(PlayingVolumes().size(), 1u);
    source.PlayOneShot(source.Clip, 0.5f);
    source.PlayOneShot(source.Clip, 0.5f);
    t.Frames(1);
    // The source's own sound is at full volume, 128, and each one-shot at 0.5 * 128 = 64. The
    // one-shots must keep their own scale after a frame has run.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128, 64, 64}));
    // Stop ends the one-shots as well as the clip, and IsPlaying, as the last check shows, counts
    // a one-shot alone as playing.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(PlayingVolumes().empty());
    source.PlayOneShot(source.Clip);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenSwitchedOn) {
    AudioSource& source = Make({{"PlayOnAwake", true}, {"Loop", true}});
    EXPECT_TRUE(source.IsPlaying());
    // Switching back on must start the sound again with no call to Play.
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
}

enum class SwitchOff { DisableSource, DeactivateObject, DestroyObject };

class AudioSourceSwitchOffTest : public AudioSourceTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(AudioSourceSwitchOffTest, SilencesItsSoundsAndPlaysNoMore) {
    AudioSource& source = Make();
    source.Play();
    source.PlayOneShot(source.Clip);
    switch (GetParam()) {
        case SwitchOff::DisableSource:
            source.SetEnabled(false);
            break;
        case SwitchOff::DeactivateObject:
            source.gameObject().SetActive(false);
            break;
        case SwitchOff::DestroyObject:
            t.world.Destroy(source.gameObject());
            break;
    }
    // The silence is checked after one frame, so a switch-off that takes effect during the frame,
    // rather than at the call, also passes.
    t.Frames(1);
    EXPECT_TRUE(PlayingVolumes().empty());
    // `source` refers to a component of the destroyed object, so it must not be used in that case.
    // In the other two the source still exists, and playing it while switched off must do nothing.
    if (GetParam() != SwitchOff::DestroyObject) {
        source.Play();
        source.PlayOneShot(source.Clip);
        EXPECT_FALSE(source.IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceSwitchOffTest,
                         ::testing::Values(SwitchOff::DisableSource, SwitchOff::DeactivateObject,
                                           SwitchOff::DestroyObject));

struct VolumeCase {
    const char* name;
    float volume;
    float listenerVolume;
    bool ignoreListener;
    float spatialBlend;
    float x;  // the listener is at the origin; full volume to 5, silent from 45
    int mixerVolume;
};

class AudioVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, ComesFromTheSourceTheListenerAndTheDistance) {
    const VolumeCase& c = GetParam();
    // The camera sits 10 units back in z, yet a source at x = 25 is expected at exactly half
    // volume, so depth must not count towards the distance.
    t.Build({{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}}});
    engine::AudioListener::volume = c.listenerVolume;
    AudioSource& source = Make({{"Volume", c.volume},
                                {"IgnoreListenerVolume", c.ignoreListener},
                                {"SpatialBlend", c.spatialBlend},
                                {"MinDistance", 5},
                                {"MaxDistance", 45}},
                               {c.x, 0, 0});
    source.Play();
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{c.mixerVolume});  // set before the first samples
}

// The factors multiply and scale to 128: a listener at 0.25 gives 32. Distance fades in a straight
// line from 5 to 45, so at 25 the gain is (45 - 25) / 40 = 0.5, or 64. Out of range the channel
// still plays, at volume 0, so the list holds a 0 and is not empty.
INSTANTIATE_TEST_SUITE_P(Cases, AudioVolumeTest,
                         ::testing::Values(VolumeCase{"full", 1, 1, false, 0, 0, 128},
                                           VolumeCase{"half source", 0.5f, 1, false, 0, 0, 64},
                                           VolumeCase{"quiet listener", 1, 0.25f, false, 0, 0, 32},
                                           VolumeCase{"music ignores the listener", 1, 0.25f, true, 0, 0,
                                                      128},
                                           VolumeCase{"2D far away", 1, 1, false, 0, 100, 128},
                                           VolumeCase{"3D halfway", 1, 1, false, 1, 25, 64},
                                           VolumeCase{"3D out of range", 1, 1, false, 1, 100, 0}),
                         [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(AudioSourceTest, VolumeChangesReachPlayingSoundsEveryFrame) {
    AudioSource& source = Make();
    source.Play();
    source.Volume = 0.5f;
    engine::AudioListener::volume = 0.5f;
    // Both volumes are plain values changed after Play; the frame is what carries them to the
    // channel: 0.5 * 0.5 * 128 = 32.
    t.Frames(1);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{32});
}

TEST_F(AudioSourceTest, PitchPlaysAResampledCopy) {
    AudioSource& source = Make();
    auto playedLength = [&](float pitch) {
        // Stopping first frees the channel, so that the next Play can take channel 0 again, where
        // the length is read below.
        source.Stop();
        source.Pitch = pitch;
        source.Play();
        return Mix_GetChunk(0)->alen;
    };
    Uint32 normal = playedLength(1);
    // `alen` is in bytes: twice the pitch needs half the samples, and half the pitch twice as
    // many. The tolerance of 4 bytes allows for rounding to whole frames.
    EXPECT_NEAR(playedLength(2), normal / 2.0, 4);
    EXPECT_NEAR(playedLength(0.5f), normal * 2.0, 4);
}

}  // namespace
