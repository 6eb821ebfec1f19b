// The sounds the build made from content/audio: every one the game plays is there, in the
// format it loads (music as Ogg Vorbis, read back as the game decodes it), with headroom, at its recipe's
// loudness, silent at the ends of one-shots and seamless at the join of loops, and just as a fresh render
// makes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/game_decoder.hpp"
#include "audio/wav_file.hpp"
#include "engine/audio/audio_clip.hpp"
#include "soundsynth/mastering.hpp"
#include "soundsynth/measure.hpp"
#include "soundsynth/recipe.hpp"
#include "soundsynth/sound_file.hpp"
#include "soundsynth/synth.hpp"
#include "soundsynth/wav.hpp"

namespace {

namespace fs = std::filesystem;
using audio_test::WavFile;
using soundsynth::Audio;

// Checks the generated sound files against the recipes they came from. Sounds() walks the recipes
// once, works out which file or files each stands for, and caches the decoded samples beside the
// loudness, loop flag and song length the recipe asks for. Readable() hands that shared list to
// most of the tests, which measure the audio and report mismatches by name. The first test instead
// looks for fixed file names on disk, and the last renders the effects again and compares bytes.
const fs::path kRecipes = fs::path(COMETSHOT_CONTENT_DIR) / "audio";
const fs::path kGenerated = fs::path(COMETSHOT_GENERATED_CONTENT_DIR) / "audio";

struct MadeSound {
    std::string name;
    fs::path file;
    fs::path recipe;
    double loudness = 0;
    bool loop = false;
    std::optional<double> song_seconds;  // for songs: their bars' length
    std::vector<uint8_t> bytes;
    // Tests take an empty wav to mean Ogg Vorbis. A WAV that fails to parse leaves it empty too,
    // but then audio has no samples and Readable() drops the sound.
    std::optional<WavFile> wav;  // for WAV files
    Audio audio;
};

const soundsynth::Instruments& Instruments() {
    static const soundsynth::Instruments instruments =
        soundsynth::LoadInstruments(kRecipes / "instruments.json");
    return instruments;
}

// Gives the file names, without extension, that a recipe stands for. Numbers start at 1: a recipe
// named splash with three variants gives splash_1 to splash_3, and a single variant would still
// get _1.
std::vector<std::string> NamesOf(const soundsynth::Recipe& recipe) {
    if (recipe.variants.empty()) return {recipe.name};
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= recipe.variants.size(); ++i)
        names.push_back(recipe.name + "_" + std::to_string(i));
    return names;
}

// Every sound made, read from the generated folder once.
const std::vector<MadeSound>& Sounds() {
    static const std::vector<MadeSound> sounds = [] {
        std::vector<MadeSound> made;
        for (const fs::directory_entry& entry : fs::directory_iterator(kRecipes / "recipes")) {
            soundsynth::Recipe recipe = soundsynth::LoadRecipe(entry.path(), Instruments());
            soundsynth::SoundFormat format = soundsynth::FormatOf(recipe);
            for (const std::string& name : NamesOf(recipe)) {
                MadeSound sound;
                sound.name = name;
                sound.file = kGenerated / (name + soundsynth::Extension(format));
                sound.recipe = entry.path();
                sound.loudness = recipe.loudness;
                if (const auto* song = std::get_if<soundsynth::Song>(&recipe.sound)) {
                    sound.loop = song->loop;
                    // Bars times beats per bar gives beats, and 60 / tempo is the seconds in a
                    // beat: 32 bars of 4 at tempo 120 last 32 * 4 * 60 / 120 = 64 seconds.
                    sound.song_seconds = song->bars * song->meter * 60 / song->tempo;
                } else {
                    sound.loop = std::get<soundsynth::Effect>(recipe.sound).loop;
                }
                sound.bytes = audio_test::ReadBytes(sound.file);
                if (format == soundsynth::SoundFormat::OggVorbis) {
                    sound.audio = audio_test::DecodeAsTheGame(sound.file.string(), sound.bytes);
                } else {
                    sound.wav = audio_test::ParseWav(sound.bytes);
                    if (sound.wav) sound.audio = audio_test::ToAudio(*sound.wav);
                }
                made.push_back(std::move(sound));
            }
        }
        // Directory iteration has no set order; sorting keeps the order of failures independent of
        // the file system.
        std::sort(made.begin(), made.end(),
                  [](const MadeSound& a, const MadeSound& b) { return a.name < b.name; });
        return made;
    }();
    return sounds;
}

// The sounds that were read, failing the test for any that could not be.
std::vector<const MadeSound*> Readable() {
    std::vector<const MadeSound*> readable;
    for (const MadeSound& sound : Sounds()) {
        // Dropping sounds without samples also protects the tests, whose front(), back() and
        // frames() - 1 need at least one. ADD_FAILURE does not stop the test, so the remaining
        // sounds are still checked.
        if (!sound.audio.samples.empty()) {
            readable.push_back(&sound);
        } else {
            ADD_FAILURE() << sound.file << " is missing or broken: build the sounds target";
        }
    }
    return readable;
}

// The steepest step between frames among the `span` on either side of the loop's join.
float SteepestNearJoin(const Audio& audio, int channel, std::size_t span) {
    // Index of the last frame. The loop reaches back to end - span, so the audio must have more
    // than span frames or the unsigned subtraction wraps.
    std::size_t end = audio.frames() - 1;
    float steepest = 0;
    for (std::size_t i = 1; i <= span; ++i) {
        // With i = 1 these lines take the steps 0 to 1 and end - 1 to end. The step across the
        // join itself is left to the caller.
        steepest = std::max(steepest, std::abs(audio.at(i, channel) - audio.at(i - 1, channel)));
        steepest = std::max(steepest, std::abs(audio.at(end - i + 1, channel) - audio.at(end - i, channel)));
    }
    return steepest;
}

double RmsDb(const Audio& audio, std::size_t from, std::size_t frames) {
    double sum = 0;
    for (std::size_t i = from; i < from + frames; ++i)
        for (int c = 0; c < audio.channels; ++c)
            sum += audio.at(i, c) * audio.at(i, c);
    return 10 * std::log10(sum / static_cast<double>(frames * static_cast<std::size_t>(audio.channels)));
}

// Goes by name rather than through Sounds(), which learns of sounds from the recipes: a deleted
// recipe would leave that list without a failure, but its absent file is noticed here.
TEST(SoundContentTest, EverySoundTheGamePlaysIsMade) {
    std::vector<std::string> wanted = {
        "hit_soft_1",     "hit_soft_2",    "hit_soft_3",   "hit_normal_1", "hit_normal_2", "hit_normal_3",
        "hit_hard_1",     "hit_hard_2",    "hit_hard_3",   "whoosh_1",     "whoosh_2",     "whoosh_3",
        "burst_1",        "burst_2",       "burst_3",      "burst_4",      "ui_button",    "ui_toggle",
        "slider_tick",    "menu_open",     "menu_close",   "candy",        "star_1",       "star_2",
        "star_3",         "course_clear",  "stamp",        "morse_dot",    "morse_dash",   "splash_1",
        "splash_2",       "splash_3",      "gas_ambience", "burn",         "zap",          "fence_hum",
        "teleport_enter", "teleport_exit", "wormhole",     "gate_slide",   "push_button",  "scream",
        "chatter_1",      "chatter_2",     "chatter_3",    "chatter_4",    "grab",         "glass_break"};
    for (const std::string& name : wanted)
        EXPECT_TRUE(fs::exists(kGenerated / (name + ".wav"))) << name << " (build the sounds target)";
    for (const char* name : {"music_menu", "music_course_a", "music_course_b", "music_course_c"})
        EXPECT_TRUE(fs::exists(kGenerated / (std::string(name) + ".ogg")))
            << name << " (build the sounds target)";
}

TEST(SoundContentTest, EffectsAreMonoSixteenBitPcmAtTheGamesRate) {
    for (const MadeSound* sound : Readable()) {
        if (!sound->wav) continue;
        const WavFile& wav = *sound->wav;
        EXPECT_EQ(wav.format, 1) << sound->name;
        EXPECT_EQ(wav.sample_rate, 44100u) << sound->name;
        EXPECT_EQ(wav.bits, 16) << sound->name;
        EXPECT_EQ(wav.block_align, wav.channels * 2) << sound->name;
        EXPECT_EQ(wav.byte_rate, 44100u * wav.block_align) << sound->name;
        // The plain header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for
        // the data chunk's name and size. A further chunk or trailing byte breaks the equality.
        EXPECT_EQ(std::size_t{wav.data_size}, sound->bytes.size() - 44) << sound->name;
        EXPECT_EQ(std::size_t{wav.riff_size}, sound->bytes.size() - 8) << sound->name;
        EXPECT_EQ(wav.channels, 1) << sound->name;
    }
}

// The game loads it with its length from the headers, and the decoder neither pads its start
// (the encoder's priming) nor its end: the lengths are checked below, with the join.
TEST(SoundContentTest, MusicIsStereoOggVorbisAtTheGamesRateAndStartsAtOnce) {
    int songs = 0;
    for (const MadeSound* sound : Readable()) {
        if (sound->wav) continue;
        ++songs;
        std::string bytes(sound->bytes.begin(), sound->bytes.end());
        ASSERT_TRUE(bytes.starts_with("OggS")) << sound->name;
        // The identification header: "\x01vorbis", version (4 bytes), channels (1), rate (4).
        std::size_t id = bytes.find("\x01vorbis");
        ASSERT_LT(id + 16, bytes.size()) << sound->name;
        // Read from the header because DecodeAsTheGame delivers two channels whatever the file
        // holds. Offset 11 is the 7-byte marker plus the 4-byte version.
        EXPECT_EQ(static_cast<uint8_t>(bytes[id + 11]), 2) << sound->name;
        uint32_t rate = 0;
        // The rate is stored lowest byte first, so the loop runs from the last byte to the first:
        // hex 44 AC 00 00 becomes 0xAC44, which is 44100.
        for (int i = 3; i >= 0; --i)
            rate = rate << 8 | static_cast<uint8_t>(bytes[id + 12 + static_cast<std::size_t>(i)]);
        EXPECT_EQ(rate, 44100u) << sound->name;
        EXPECT_NEAR(engine::AudioClip::FromFile(sound->file.string(), bytes)->length, *sound->song_seconds,
                    1e-4)
            << sound->name;
        // Samples times two bytes is the size as 16-bit WAV data: 64 seconds of stereo make
        // 11,289,600 bytes, so that file must stay under 1,881,600.
        EXPECT_LT(sound->bytes.size() * 6, sound->audio.samples.size() * 2)
            << sound->name << ": a sixth of the WAV's";
        EXPECT_GT(RmsDb(sound->audio, 0, 64), -60) << sound->name << " starts silent";
    }
    EXPECT_EQ(songs, 4);
}

TEST(SoundContentTest, NothingClipsAndEverySoundReachesItsLoudness) {
    for (const MadeSound* sound : Readable()) {
        EXPECT_LE(soundsynth::PeakDb(sound->audio), soundsynth::kPeakCeilingDb + 0.01) << sound->name;
        // Falling short means the peaks hit the ceiling first: the recipe is too spiky for
        // its target, and would play quieter than the sounds around it.
        EXPECT_NEAR(soundsynth::Loudness(sound->audio), sound->loudness, 0.5) << sound->name;
    }
}

TEST(SoundContentTest, HitsGrowLouderWithTheirStrength) {
    std::map<std::string, std::pair<double, double>> range;  // quietest and loudest of each strength
    for (const MadeSound* sound : Readable()) {
        if (!sound->name.starts_with("hit_")) continue;
        std::string strength = sound->name.substr(0, sound->name.rfind('_'));
        double loudness = soundsynth::Loudness(sound->audio);
        auto [it, fresh] = range.try_emplace(strength, loudness, loudness);
        it->second = {std::min(it->second.first, loudness), std::max(it->second.second, loudness)};
    }
    ASSERT_EQ(range.size(), 3u);
    // Setting the loudest of one strength against the quietest of the next rules out an overlap
    // between variants.
    EXPECT_LT(range["hit_soft"].second, range["hit_normal"].first);
    EXPECT_LT(range["hit_normal"].second, range["hit_hard"].first);
}

// Compares peaks because Loudness rates a short tone lower: 0.1 seconds of a tone measures about 6
// dB below a full second of it, so a dot and a dash of equal strength would differ.
TEST(SoundContentTest, MorseDotsAndDashesBeepAtOneLevel) {
    std::map<std::string, double> peaks;
    for (const MadeSound* sound : Readable())
        if (sound->name.starts_with("morse_")) peaks[sound->name] = soundsynth::PeakDb(sound->audio);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(peaks["morse_dot"], peaks["morse_dash"], 0.5);
}

TEST(SoundContentTest, OneShotsStartAndEndInSilence) {
    for (const MadeSound* sound : Readable()) {
        if (sound->loop) continue;
        EXPECT_LE(std::abs(sound->audio.samples.front()), 0.001) << sound->name;
        EXPECT_LE(std::abs(sound->audio.samples.back()), 0.001) << sound->name;
    }
}

TEST(SoundContentTest, LoopsJoinWithoutAClickAndKeepTheirLevelAcrossIt) {
    int loops = 0;
    for (const MadeSound* sound : Readable()) {
        if (!sound->loop) continue;
        ++loops;
        const Audio& audio = sound->audio;
        for (int c = 0; c < audio.channels; ++c) {
            float join = std::abs(audio.at(0, c) - audio.at(audio.frames() - 1, c));
            // The join may be half as steep again as its surroundings, plus two 16-bit steps so
            // that rounding cannot fail a very quiet loop. With a steepest step of 0.01 the limit
            // is about 0.01506.
            EXPECT_LE(join, 1.5f * SteepestNearJoin(audio, c, 100) + 2 / 32767.0f)
                << sound->name << " channel " << c;
        }
        std::size_t second = soundsynth::Frames(1);
        EXPECT_NEAR(RmsDb(audio, 0, second), RmsDb(audio, audio.frames() - second, second), 3) << sound->name;
    }
    EXPECT_GE(loops, 6) << "four music loops and two ambiences";
}

TEST(SoundContentTest, MusicLoopsLastTheirBarsAndAMinuteAtLeast) {
    for (const MadeSound* sound : Readable()) {
        if (!sound->song_seconds || !sound->loop) continue;
        // Exact to the frame, since an extra or missing one would shift the beat at each repeat:
        // 64 seconds must give 2,822,400 frames.
        EXPECT_EQ(sound->audio.frames(), soundsynth::Frames(*sound->song_seconds)) << sound->name;
        EXPECT_GE(*sound->song_seconds, 60) << sound->name;
    }
}

TEST(SoundContentTest, GeneratedEffectsMatchAFreshRender) {
    std::set<fs::path> rendered;
    for (const MadeSound* sound : Readable()) {
        // Render returns all variants of a recipe together, so its first sound covers the others;
        // insert reports false for a recipe already seen.
        if (sound->song_seconds || !rendered.insert(sound->recipe).second) continue;  // songs take a while
        for (const soundsynth::Sound& fresh :
             soundsynth::Render(soundsynth::LoadRecipe(sound->recipe, Instruments()))) {
            EXPECT_EQ(soundsynth::EncodeWav(fresh.audio),
                      audio_test::ReadBytes(kGenerated / (fresh.name + ".wav")))
                << fresh.name << ": stale, or not the same from one run to the next";
        }
    }
}

}  // namespace
