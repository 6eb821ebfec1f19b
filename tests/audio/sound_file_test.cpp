// The file each sound is written to: music as Ogg Vorbis that the game decodes to the very
// frames given (no priming at the start, no padding at the end), everything else as WAV.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>

#include "audio/game_decoder.hpp"
#include "audio/wav_file.hpp"
#include "soundsynth/ogg_vorbis.hpp"
#include "soundsynth/recipe.hpp"
#include "soundsynth/sound_file.hpp"
#include "soundsynth/wav.hpp"

namespace {

namespace fs = std::filesystem;
using soundsynth::Audio;
using soundsynth::SoundFormat;

// A second and a bit (not a whole number of Vorbis blocks) of a different tone on each side,
// loud from the first frame to the last.
Audio TwoTones() {
    Audio audio(2, 45000);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        double t = static_cast<double>(i) / soundsynth::kSampleRate;
        audio.at(i, 0) = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t));
        // A cosine starts at its peak, so the right side is at 0.5 in frame 0, where the left
        // side's sine is still 0. Different tones also make swapped channels show up as error.
        audio.at(i, 1) = static_cast<float>(0.5 * std::cos(2 * std::numbers::pi * 660 * t));
    }
    return audio;
}

// Decibels of the signal over the difference: high only when the two line up frame for frame.
double SignalToErrorDb(const Audio& original, const Audio& decoded, std::size_t from, std::size_t frames) {
    // Adds up the energy of both channels over the window, which must lie inside both sounds.
    double signal = 0, error = 0;
    for (std::size_t i = from; i < from + frames; ++i) {
        for (int c = 0; c < original.channels; ++c) {
            signal += original.at(i, c) * original.at(i, c);
            error += (decoded.at(i, c) - original.at(i, c)) * (decoded.at(i, c) - original.at(i, c));
        }
    }
    // A perfect match divides by zero and gives infinity, which still passes a "greater than"
    // check. A shift of one frame at 44.1 kHz already drops these two tones to about 22 dB, so the
    // limit of 25 used below catches it.
    return 10 * std::log10(signal / error);
}

TEST(OggVorbisEncoderTest, TheGameDecodesTheFramesGivenFromTheFirstToTheLast) {
    Audio tones = TwoTones();
    std::vector<uint8_t> bytes = soundsynth::EncodeOggVorbis(tones, soundsynth::kMusicQuality);
    Audio decoded = audio_test::DecodeAsTheGame("tones.ogg", bytes);
    // Has to stop the test on a mismatch, since the windows below index the decoded sound by the
    // original's frame numbers.
    ASSERT_EQ(decoded.frames(), tones.frames());
    EXPECT_GT(SignalToErrorDb(tones, decoded, 0, 1024), 25) << "the start";
    EXPECT_GT(SignalToErrorDb(tones, decoded, tones.frames() / 2, 1024), 25) << "the middle";
    EXPECT_GT(SignalToErrorDb(tones, decoded, tones.frames() - 1024, 1024), 25) << "the end";
    // 45000 stereo frames are 90000 samples, or 180000 bytes at 16 bits, so the stream must stay
    // under 30000 bytes.
    EXPECT_LT(bytes.size() * 6, tones.samples.size() * 2) << "a sixth of the WAV's size";
    // Compares whole streams, so any value in the Ogg headers that changed from one call to the
    // next would fail here too.
    EXPECT_EQ(soundsynth::EncodeOggVorbis(tones, soundsynth::kMusicQuality), bytes) << "the same every time";
}

struct FormatCase {
    const char* recipe;
    SoundFormat format;
};

class SoundFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SoundFormatTest, MusicIsOggVorbisAndTheRestWav) {
    // The song recipes name "bell", so it has to be defined before they can be parsed.
    soundsynth::Instruments instruments = soundsynth::ParseInstruments(
        R"({"bell": {"layers": [{"wave": "sine", "amp": {"decay": 1}}]}})", "instruments.json");
    soundsynth::Recipe recipe = soundsynth::ParseRecipe(GetParam().recipe, "recipes/x.json", instruments);
    EXPECT_EQ(soundsynth::FormatOf(recipe), GetParam().format);
}

// Being a song is not enough for Ogg Vorbis: it must loop as well. The second case is the first
// without "loop" and the third loops but is an effect, and both are WAV.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundFormatTest,
    ::testing::Values(
        FormatCase{R"({"type": "song", "tempo": 120, "key": "C", "bars": 2, "chords": "1:2", "loop": true,
                      "tracks": [{"instrument": "bell", "notes": "1:8"}]})",
                   SoundFormat::OggVorbis},
        FormatCase{R"({"type": "song", "tempo": 120, "key": "C", "bars": 2, "chords": "1:2",
                      "tracks": [{"instrument": "bell", "notes": "1:8"}]})",
                   SoundFormat::Wav},
        FormatCase{R"({"type": "effect", "length": 1, "loop": true, "layers": [{"wave": "noise"}]})",
                   SoundFormat::Wav}));

class SoundFileTest : public ::testing::TestWithParam<SoundFormat> {};

TEST_P(SoundFileTest, WritesTheEncodedBytesAndReportsAFailedWrite) {
    Audio audio = TwoTones();
    // The extension follows the format, so the two runs of this test don't write to the same file.
    fs::path path = fs::temp_directory_path() / ("soundsynth_file_test" + soundsynth::Extension(GetParam()));
    soundsynth::WriteSound(path, audio, GetParam());
    // The Ogg comparison encodes the audio a second time, so it relies on the encoder giving the
    // same bytes for the same input, and on WriteSound using the music quality. A file that can't
    // be opened reads as empty and fails here.
    EXPECT_EQ(audio_test::ReadBytes(path),
              GetParam() == SoundFormat::Wav ? soundsynth::EncodeWav(audio)
                                             : soundsynth::EncodeOggVorbis(audio, soundsynth::kMusicQuality));
    fs::remove(path);
    // The file was just removed, so `path` names nothing and the folders under it can't exist;
    // opening the file there must fail and be reported as an exception, not ignored.
    EXPECT_THROW(soundsynth::WriteSound(path / "no" / "such" / "folder", audio, GetParam()),
                 std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFileTest, ::testing::Values(SoundFormat::Wav, SoundFormat::OggVorbis));

}  // namespace
