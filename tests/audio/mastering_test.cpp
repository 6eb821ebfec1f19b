// Measuring and finishing sounds: loudness as the ear weighs it, loops that join without a
// seam, fades that leave no click, and headroom that is always kept.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "soundsynth/mastering.hpp"
#include "soundsynth/measure.hpp"
#include "soundsynth/rng.hpp"

namespace {

using soundsynth::Audio;
using soundsynth::kSampleRate;

Audio Tone(double hz, double amplitude, double seconds, int channels = 1) {
    Audio audio(channels, soundsynth::Frames(seconds));
    for (std::size_t i = 0; i < audio.frames(); ++i)
        for (int c = 0; c < channels; ++c)
            audio.at(i, c) =
                static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kSampleRate));
    return audio;
}

Audio Noise(double amplitude, double seconds) {
    soundsynth::Rng rng(3);
    Audio audio(1, soundsynth::Frames(seconds));
    for (float& s : audio.samples)
        s = static_cast<float>(amplitude) * rng.Bipolar();
    return audio;
}

double RmsDb(const Audio& audio, std::size_t from, std::size_t frames) {
    double sum = 0;
    for (std::size_t i = from; i < from + frames; ++i)
        sum += audio.at(i, 0) * audio.at(i, 0);
    return 10 * std::log10(sum / static_cast<double>(frames));
}

TEST(SoundMeasureTest, LoudnessFollowsTheStandardReferenceTone) {
    // A full-scale 1 kHz sine measures -3.01 LUFS; -20 dB lower, -23.01.
    EXPECT_NEAR(soundsynth::Loudness(Tone(997, 1, 1)), -3.01, 0.05);
    EXPECT_NEAR(soundsynth::Loudness(Tone(997, 0.1, 1)), -23.01, 0.05);
    EXPECT_NEAR(soundsynth::Loudness(Tone(997, 0.1, 1, 2)), -20.0, 0.05) << "channels add up";
    EXPECT_LT(soundsynth::Loudness(Tone(40, 0.1, 1)), -23.01 - 3) << "deep bass weighs less";
    EXPECT_NEAR(soundsynth::Loudness(Tone(997, 0.1, 0.1)), -23.01 - 6.02, 0.1) << "a quarter of the window";
}

TEST(SoundMeasureTest, PeakAndBrightness) {
    EXPECT_NEAR(soundsynth::PeakDb(Tone(1000, 0.5, 0.1)), -6.02, 0.01);
    EXPECT_NEAR(soundsynth::Brightness(Tone(1000, 0.5, 0.5)), 1000, 5);
    EXPECT_NEAR(soundsynth::Brightness(Tone(5000, 0.5, 0.5)), 5000, 25);
}

TEST(SoundMasteringTest, NormalizeReachesTheTargetButKeepsTheHeadroom) {
    Audio tone = Tone(997, 0.01, 1);
    soundsynth::Normalize(tone, -20);
    EXPECT_NEAR(soundsynth::Loudness(tone), -20, 0.05);
    Audio loud = Tone(997, 0.01, 1);
    soundsynth::Normalize(loud, 0);
    EXPECT_NEAR(soundsynth::PeakDb(loud), soundsynth::kPeakCeilingDb, 0.01) << "held back by the ceiling";
}

TEST(SoundMasteringTest, FadesStartAndEndInSilence) {
    Audio tone = Tone(441, 1, 0.5);
    for (float& s : tone.samples)
        s = 1;
    soundsynth::FadeEnds(tone, 0.01, 0.05);
    EXPECT_EQ(tone.samples.front(), 0);
    EXPECT_EQ(tone.samples.back(), 0);
    EXPECT_NEAR(tone.at(soundsynth::Frames(0.005), 0), 0.5, 0.01);
    EXPECT_EQ(tone.at(soundsynth::Frames(0.25), 0), 1);
    EXPECT_NEAR(tone.at(tone.frames() - 1 - soundsynth::Frames(0.025), 0), 0.5, 0.01);
}

// Folding a loop: the join must be no steeper than the sound itself, and the level steady
// through the blend, whether the ends are alike (a tone in step with the loop), unrelated
// (noise) or in between (a tone a quarter cycle out).
TEST(SoundMasteringTest, FoldedLoopsJoinWithoutASeamOrADip) {
    struct Case {
        const char* name;
        Audio audio;
    };
    // 2.5 s plus the 0.5 s blend: 100.4 Hz fills it with whole cycles, 101.3 Hz does not.
    for (Case c : {Case{"tone in step", Tone(100.4, 0.5, 3)}, Case{"tone out of step", Tone(101.3, 0.5, 3)},
                   Case{"noise", Noise(0.5, 3)}}) {
        std::size_t loop = soundsynth::Frames(2.5);
        double level = RmsDb(c.audio, 0, loop);
        soundsynth::FoldLoop(c.audio, loop);
        ASSERT_EQ(c.audio.frames(), loop) << c.name;
        float steepest = 0;
        for (std::size_t i = 1; i < loop; ++i)
            steepest = std::max(steepest, std::abs(c.audio.samples[i] - c.audio.samples[i - 1]));
        EXPECT_LE(std::abs(c.audio.samples.front() - c.audio.samples.back()), steepest) << c.name;
        std::size_t tenth = soundsynth::Frames(0.05);
        for (std::size_t at = 0; at + tenth <= soundsynth::Frames(0.5); at += tenth)
            EXPECT_NEAR(RmsDb(c.audio, at, tenth), level, 1.0) << c.name << " at frame " << at;
    }
}

}  // namespace
