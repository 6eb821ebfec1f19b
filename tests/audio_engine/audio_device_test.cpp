// The audio device itself: with none the game carries on silently; on the disk driver a
// played sound really reaches the mixed output.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/log/log.hpp"
#include "support/scoped_env.hpp"
#include "support/sine_wav.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using engine::AudioSource;

engine::GameObject& Speaker(testing_support::TestWorld& t, const testing_support::TempDir& dir,
                            bool playOnAwake) {
    t.world.assets().AddRoot(dir.path().string());
    return t.Build(
        {{"name", "Speaker"},
         {"components",
          {{{"type", "AudioSource"}, {"Clip", "audio/test-tone.wav"}, {"PlayOnAwake", playOnAwake}}}}});
}

TEST(AudioDeviceTest, WithoutADeviceTheGameWarnsOnceAndCarriesOnSilently) {
    testing_support::TempDir dir;
    dir.Write("audio/test-tone.wav", testing_support::SineWav(0.25f));
    testing_support::ScopedEnv env{{"SDL_AUDIODRIVER", "none-such"}};
    engine::LogCapture log;
    testing_support::TestWorld t;
    AudioSource& first = *Speaker(t, dir, true).GetComponent<AudioSource>();
    AudioSource& second = *Speaker(t, dir, false).GetComponent<AudioSource>();
    second.Play();
    second.PlayOneShot(second.Clip);
    t.Frames(3);
    EXPECT_FALSE(t.world.system<engine::AudioSystem>().deviceOpen());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_NEAR(first.Clip->length, 0.25, 1e-4);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
}

// A short sound is kept in memory; a long one (music) is read from its file when played.
class AudioDeviceOutputTest : public ::testing::TestWithParam<float> {};

TEST_P(AudioDeviceOutputTest, APlayedSoundIsMixedIntoTheOutput) {
    const float seconds = GetParam();
    testing_support::TempDir dir;
    dir.Write("audio/test-tone.wav", testing_support::SineWav(seconds));
    std::string output = dir.File("mixed.raw");
    {
        testing_support::ScopedEnv env{
            {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output}, {"SDL_DISKAUDIODELAY", "0"}};
        testing_support::TestWorld t;
        AudioSource& source = *Speaker(t, dir, true).GetComponent<AudioSource>();
        ASSERT_TRUE(t.world.system<engine::AudioSystem>().deviceOpen());
        bool large = seconds * 22050 * 2 > engine::AudioClip::KeptBytes;
        EXPECT_EQ(source.Clip->data.empty(), large) << "only a long sound's bytes are left in its file";
        // The disk driver mixes faster than real time: wait (a bounded number of polls) for the end.
        for (int polls = 0; polls < 5000 && source.IsPlaying(); ++polls)
            SDL_Delay(1);
        EXPECT_FALSE(source.IsPlaying());
    }  // the device closes with the world
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    size_t count = bytes.size() / 2, loud = 0;
    for (size_t i = 0; i < count; ++i)
        if (std::abs(samples[i]) > 1000) ++loud;
    EXPECT_GT(loud, 4000u);  // most of 0.1 s of a sine at 44.1 kHz in stereo
}

INSTANTIATE_TEST_SUITE_P(Lengths, AudioDeviceOutputTest, ::testing::Values(0.1f, 30.0f));

}  // namespace
