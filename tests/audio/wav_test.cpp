// The WAV files the game loads: a header that says what the data is, and samples that are
// scaled, little-endian and never wrap around.

#include <gtest/gtest.h>

#include "audio/wav_file.hpp"
#include "soundsynth/wav.hpp"

namespace {

using audio_test::ParseWav;
using soundsynth::Audio;

// Encodes 441 frames and checks each header field against the size worked out by hand: 882 data
// bytes for mono, 1764 for stereo.
TEST(WavEncoderTest, HeaderDescribesTheDataForMonoAndStereo) {
    for (int channels : {1, 2}) {
        Audio audio(channels, 441);
        std::vector<uint8_t> bytes = soundsynth::EncodeWav(audio);
        auto wav = ParseWav(bytes);
        // ParseWav gives nothing if the bytes are fewer than the header announces, and the fields
        // below can't be read then.
        ASSERT_TRUE(wav) << channels;
        uint32_t data = 441u * static_cast<uint32_t>(channels) * 2;
        EXPECT_EQ(wav->riff, "RIFF");
        EXPECT_EQ(wav->wave, "WAVE");
        EXPECT_EQ(wav->fmt, "fmt ");
        EXPECT_EQ(wav->data, "data");
        EXPECT_EQ(wav->fmt_size, 16u);
        EXPECT_EQ(wav->format, 1) << "PCM";
        EXPECT_EQ(wav->channels, channels);
        EXPECT_EQ(wav->sample_rate, 44100u);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->block_align, channels * 2);
        EXPECT_EQ(wav->byte_rate, 44100u * static_cast<uint32_t>(channels) * 2);
        EXPECT_EQ(wav->data_size, data);
        // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36, plus the
        // data.
        EXPECT_EQ(wav->riff_size, 36 + data);
        EXPECT_EQ(bytes.size(), 44 + data);
    }
}

TEST(WavEncoderTest, SamplesAreScaledInterleavedAndClampedAtFullScale) {
    Audio audio(2, 3);
    audio.samples = {0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
    auto wav = ParseWav(soundsynth::EncodeWav(audio));
    ASSERT_TRUE(wav);
    // Scaling is by 32767 with rounding: 0.5 gives 16383.5 and so 16384. Full scale is symmetric,
    // so -1 is -32767, and 1.7 and -3 are held at the limits.
    std::vector<int16_t> expected = {16384, -16384, 32767, -32767, 32767, -32767};
    EXPECT_EQ(wav->samples, expected);
}

}  // namespace
