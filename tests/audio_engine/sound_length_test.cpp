// Clip lengths come from the file headers, so they are known without an audio device.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_length.hpp"
#include "engine/json/content_error.hpp"
#include "support/sine_wav.hpp"

namespace {

using engine::SoundLengthSeconds;
using testing_support::SineWav;

struct WavCase {
    float seconds;
    int rate;
    int channels;
};

class WavLengthTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLengthTest, IsTheDataOverTheByteRate) {
    const WavCase& c = GetParam();
    EXPECT_NEAR(*SoundLengthSeconds(SineWav(c.seconds, c.rate, c.channels)), c.seconds, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLengthTest,
                         ::testing::Values(WavCase{0.25f, 22050, 1}, WavCase{1.5f, 44100, 2},
                                           WavCase{0.01f, 8000, 1}));

TEST(SoundLengthTest, ACutWavCountsTheDataItHas) {
    std::string wav = SineWav(1, 8000, 1);
    wav.resize(wav.size() - 8000);  // half of its 16000 data bytes
    EXPECT_NEAR(*SoundLengthSeconds(wav), 0.5, 1e-4);
}

// The first and last pages of an Ogg Vorbis stream: the identification header (48 kHz) and a
// final sample position of 96000.
std::string OggVorbis() {
    auto page = [](uint64_t samples, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += '\x02';
        for (int i = 0; i < 8; ++i)
            p += static_cast<char>((samples >> (8 * i)) & 0xff);
        p += std::string(12, '\0');  // serial number, page sequence, checksum
        p += '\x01';                 // one segment, of the packet's size
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = std::string("\x01vorbis") + std::string(4, '\0') + '\x02' +
                     std::string("\x80\xbb\x00\x00", 4) + std::string(14, '\0');
    return page(0, id) + page(96000, std::string(20, 'x'));
}

TEST(SoundLengthTest, AnOggVorbisStreamIsItsLastSamplePositionOverItsRate) {
    EXPECT_NEAR(*SoundLengthSeconds(OggVorbis()), 2.0, 1e-6);
}

TEST(SoundLengthTest, AClipOfAnythingElseIsAContentError) {
    EXPECT_FALSE(SoundLengthSeconds("RIFF....WAVEjunk"));
    EXPECT_FALSE(SoundLengthSeconds("ID3 an mp3"));
    EXPECT_THROW(engine::AudioClip::FromFile("audio/x.wav", "not a sound"), engine::ContentError);
    auto clip = engine::AudioClip::FromFile("audio/hit-soft.wav", SineWav(0.5f));
    EXPECT_EQ(clip->name, "hit-soft");
    EXPECT_NEAR(clip->length, 0.5, 1e-4);
}

}  // namespace
