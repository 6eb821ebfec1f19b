// Rendering recipes: sounds last as long as their recipe says, play the pitches and beats
// it asks for, come out the same every time, and loops join without a seam.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "soundsynth/recipe.hpp"
#include "soundsynth/synth.hpp"
#include "soundsynth/wav.hpp"
#include "support/param_name.hpp"

namespace {

using soundsynth::Audio;
using soundsynth::Sound;

// The tests lean on how these instruments differ. "sine" holds full level after 10 ms, so its
// pitch can be counted. "ring" has FM, two detuned voices and a 1.5 s release, so its notes carry
// on past a loop's end. "hiss" is a short noise burst with no sustain, for finding where a note
// starts.
const char* kInstruments = R"({
    "sine": {"layers": [{"wave": "sine", "amp": {"attack": 0.01, "decay": 1, "sustain": 1, "release": 0.05}}]},
    "ring": {"layers": [{"wave": "sine", "fm": {"ratio": 2, "index": 1}, "unison": {"voices": 2, "detune": 10},
                         "amp": {"attack": 0.01, "decay": 1, "sustain": 1, "release": 1.5}}]},
    "hiss": {"layers": [{"wave": "noise", "amp": {"attack": 0.001, "decay": 0.1}}]}
})";

// Takes a recipe as JSON text through the same parse and render steps for every test and gives
// back the rendered sounds, one for each variant if the recipe lists variants. The "test" in the
// file name given here is what the sounds' names start with.
std::vector<Sound> Render(const std::string& recipe) {
    soundsynth::Instruments instruments = soundsynth::ParseInstruments(kInstruments, "instruments.json");
    return soundsynth::Render(soundsynth::ParseRecipe(recipe, "test.json", instruments));
}

// Upward zero crossings a second, from `from` for `seconds`.
double Pitch(const Audio& audio, double from, double seconds) {
    // Counts whole crossings on channel 0 only, so the result moves in steps of 1 / `seconds`: 2
    // Hz for a 0.5 s window, 0.5 Hz for a 2 s one. The window has to lie inside the audio and
    // inside a single steady note.
    std::size_t start = soundsynth::Frames(from), end = start + soundsynth::Frames(seconds);
    int crossings = 0;
    // Starts one frame late so that i - 1 stays in the window. A sample of exactly 0 counts as
    // above the line, so a wave going -x, 0, +x is counted once, at the 0.
    for (std::size_t i = start + 1; i < end; ++i)
        crossings += audio.at(i - 1, 0) < 0 && audio.at(i, 0) >= 0;
    return crossings / seconds;
}

// `seconds` is turned into frames and compared exactly, so a case that is one frame off fails. The
// description becomes part of the test's name.
struct LengthCase {
    const char* description;
    std::string recipe;
    double seconds;
};

class RecipeLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(RecipeLengthTest, LastsAsLongAsTheRecipeSays) {
    for (const Sound& sound : Render(GetParam().recipe))
        EXPECT_EQ(sound.audio.frames(), soundsynth::Frames(GetParam().seconds)) << sound.name;
}

std::string Effect(const std::string& rest) {
    // `rest` is spliced in after a comma, so it must hold at least one "name": value pair and no
    // outer braces.
    return R"({"type": "effect", )" + rest + "}";
}
std::string Song(const std::string& rest) {
    // Supplies the key, a chord and one track; the caller adds the timing fields that a length
    // depends on.
    return R"({"type": "song", "key": "C", "chords": "1:1", "tracks": [{"instrument": "sine", "notes": "1"}], )" +
           rest + "}";
}

// How the less obvious lengths add up: the first layer is 0.1 start + 0.01 attack + 0.2 decay =
// 0.31; the grains are a 0.25 window + 0.1 decay = 0.35; the 0.705 is a 0.7 decay plus 5 ms of
// attack, which the recipe doesn't state. At tempo 120 a beat is 0.5 s, so 4 bars of 3 beats last
// 6 s, and one bar with no meter given lasts 4 beats, 2 s, before its 0.5 s tail.
INSTANTIATE_TEST_SUITE_P(
    SoundRender, RecipeLengthTest,
    ::testing::Values(
        LengthCase{"a layer decays after its start",
                   Effect(R"("layers": [{"freq": 99, "start": 0.1, "amp": {"attack": 0.01, "decay": 0.2}}])"),
                   0.31},
        LengthCase{
            "a held layer releases after its length",
            Effect(R"("layers": [{"freq": 99, "length": 0.3, "amp": {"sustain": 0.5, "release": 0.2}}])"),
            0.5},
        LengthCase{"grains scatter within their window",
                   Effect(R"("layers": [{"wave": "noise", "amp": {"attack": 0, "decay": 0.1},
                                         "grains": {"count": 5, "within": 0.25}}])"),
                   0.35},
        LengthCase{
            "the last layer to end sets the length",
            Effect(R"("layers": [{"freq": 99, "amp": {"decay": 0.1}}, {"freq": 9, "amp": {"decay": 0.7}}])"),
            0.705},
        LengthCase{"a stated length wins",
                   Effect(R"("length": 1.5, "layers": [{"freq": 99, "amp": {"decay": 0.1}}])"), 1.5},
        LengthCase{
            "a reverb adds its tail",
            Effect(R"("reverb": {"decay": 1}, "layers": [{"freq": 99, "amp": {"attack": 0, "decay": 0.2}}])"),
            1.2},
        LengthCase{"a loop keeps its length, its blend folded in",
                   Effect(R"("loop": true, "length": 2, "layers": [{"freq": 99, "length": 3}])"), 2},
        LengthCase{"a looping song lasts its bars",
                   Song(R"("tempo": 120, "meter": 3, "bars": 4, "loop": true)"), 6},
        LengthCase{"a one-shot song adds its tail", Song(R"("tempo": 120, "bars": 1, "tail": 0.5)"), 2.5}),
    [](const ::testing::TestParamInfo<LengthCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and needs
        // each name to be unique, so the descriptions must stay distinct once converted.
        return testing_support::ParamName(info.param.description);
    });

TEST(SoundRenderTest, VariantsStretchTheirOwnCopy) {
    // Unstretched, the sound lasts 0.1 + 0.2 = 0.3 s, and the start stretches along with the
    // decay: 0.6 s and 0.15 s. Had the second variant worked on the first one's result, it would
    // come out at 0.3 s.
    std::vector<Sound> sounds = Render(Effect(R"("variants": [{"stretch": 2}, {"stretch": 0.5}],
        "layers": [{"freq": 99, "amp": {"attack": 0, "decay": 0.2}, "start": 0.1}])"));
    ASSERT_EQ(sounds.size(), 2u);
    // Variants are numbered from 1, in the order the recipe lists them.
    EXPECT_EQ(sounds[0].name, "test_1");
    EXPECT_EQ(sounds[0].audio.frames(), soundsynth::Frames(0.6));
    EXPECT_EQ(sounds[1].name, "test_2");
    EXPECT_EQ(sounds[1].audio.frames(), soundsynth::Frames(0.15));
}

TEST(SoundRenderTest, TransposeAndNotesSetThePitch) {
    // Transposing is in semitones: 12 doubles 441 Hz to 882, and -5 multiplies it by 2^(-5/12),
    // giving about 330.4 Hz.
    std::vector<Sound> sounds = Render(Effect(R"("variants": [{}, {"transpose": 12}, {"transpose": -5}],
        "layers": [{"freq": 441, "length": 1, "amp": {"sustain": 1}}])"));
    // Listening starts at 0.1 s, past the attack, and ends well before the 1 s note does. The
    // tolerance of 4 Hz is two crossings in this half second.
    EXPECT_NEAR(Pitch(sounds[0].audio, 0.1, 0.5), 441, 4);
    EXPECT_NEAR(Pitch(sounds[1].audio, 0.1, 0.5), 882, 4);
    EXPECT_NEAR(Pitch(sounds[2].audio, 0.1, 0.5), 441 * std::exp2(-5 / 12.0), 4);

    // C major: a bar on the tonic chord, one on the fifth (which sits below the tonic), then
    // the fifth step of the scale.
    Audio song = Render(R"({"type": "song", "tempo": 60, "key": "C", "bars": 3, "chords": "1:1 5:1 1:1",
        "tracks": [{"instrument": "sine", "notes": "c1:4", "bars": [[0, 2]]},
                   {"instrument": "sine", "notes": "5:4", "bars": [[2, 3]]}]})")
                     .at(0)
                     .audio;
    // At tempo 60 a beat is 1 s and a bar 4 s, so the bars begin at 0, 4 and 8 s. Each window
    // opens 1 s into its bar and closes 1 s before the next. The first track plays bars 0 and 1,
    // the second only bar 2, so one note sounds at a time.
    EXPECT_NEAR(Pitch(song, 1, 2), 261.63, 4) << "C4";
    EXPECT_NEAR(Pitch(song, 5, 2), 196.00, 4) << "G3";
    EXPECT_NEAR(Pitch(song, 9, 2), 392.00, 4) << "G4";
}

TEST(SoundRenderTest, NotesStartOnTheirBeat) {
    Audio song = Render(R"({"type": "song", "tempo": 120, "key": "C", "chords": "1:1", "bars": 1, "tail": 0.5,
        "channels": 1, "tracks": [{"instrument": "hiss", "notes": ".:2 x:2"}]})")
                     .at(0)
                     .audio;
    // Everything before the note must be exactly 0, not just quiet. If the whole song were silent,
    // the search would stop at its last frame and the check below would fail.
    std::size_t first = 0;
    while (first < song.frames() && song.at(first, 0) == 0)
        ++first;
    EXPECT_EQ(first, soundsynth::Frames(1.0) + 1)
        << "beat 2 at 120 a minute is 1 s in (its first sample is 0)";
}

TEST(SoundRenderTest, RendersAreTheSameEveryTimeAndVariantsDiffer) {
    // Brings together the noise, scattered grains, detuned voices and modulation, so that a value
    // differing from run to run in one of them would show in the bytes.
    std::string effect = Effect(R"("variants": [{}, {}], "reverb": {"decay": 0.5},
        "layers": [{"wave": "noise", "amp": {"decay": 0.3}, "grains": {"count": 4, "within": 0.2, "pitch": 5, "gain": 6},
                    "filters": [{"type": "bandpass", "cutoff": [[0, 500], [0.3, 3000]]}]},
                   {"wave": "saw", "freq": 200, "unison": {"voices": 3, "detune": 20}, "fm": {"ratio": 2, "index": 2},
                    "vibrato": {"rate": 5, "depth": 50}, "tremolo": {"rate": 7, "depth": 0.5}, "drive": 6}])");
    std::string song =
        R"({"type": "song", "tempo": 150, "key": "E", "chords": "1:1 4:1", "bars": 2, "loop": true,
        "reverb": {"decay": 1}, "delay": {},
        "tracks": [{"instrument": "ring", "notes": "C7:2 c2'", "humanize": 6, "reverb": 0.5, "delay": 0.5},
                   {"instrument": "hiss", "notes": "x:0.5", "humanize": 6}]})";
    for (const std::string& recipe : {effect, song}) {
        // Each call parses the recipe and instruments afresh, so nothing is shared between the two
        // renders except what the library itself might keep.
        std::vector<Sound> first = Render(recipe), second = Render(recipe);
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(soundsynth::EncodeWav(first[i].audio), soundsynth::EncodeWav(second[i].audio))
                << first[i].name;
    }
    // Both variants are empty and so ask for the same sound; only their random numbers can set
    // them apart.
    std::vector<Sound> variants = Render(effect);
    EXPECT_NE(variants[0].audio.samples, variants[1].audio.samples)
        << "each variant has its own random numbers";
}

TEST(SoundRenderTest, OneShotsStartAndEndInSilenceAndLoopsJoinWithoutASeam) {
    Audio square =
        Render(Effect(R"("layers": [{"wave": "square", "freq": 300, "amp": {"attack": 0, "decay": 0.2}}])"))
            .at(0)
            .audio;
    // A square wave with no attack would jump straight to full level, and so click; the zero at
    // each end has to come from the renderer, not from the recipe.
    EXPECT_EQ(square.samples.front(), 0);
    EXPECT_EQ(square.samples.back(), 0);

    // Notes ring on past the end and the echo and reverb carry over: all of it must reappear
    // at the start.
    Audio loop =
        Render(R"({"type": "song", "tempo": 100, "key": "C", "chords": "1:1", "bars": 2, "loop": true,
        "reverb": {"decay": 2}, "delay": {},
        "tracks": [{"instrument": "ring", "notes": ".:6 c1:1 c3", "reverb": 0.8, "delay": 0.8}]})")
            .at(0)
            .audio;
    // The join is the step from this last frame back to frame 0. The last note starts on beat 7 of
    // 8, so its 1.5 s release has to run across it.
    std::size_t end = loop.frames() - 1;
    for (int c = 0; c < loop.channels; ++c) {
        // The steepest step among the 100 on either side of the join.
        float nearby = 0;
        for (std::size_t i = 1; i <= 100; ++i) {
            // Takes the steps between frames 0 and 100, and on the next line those between end -
            // 100 and end. The step over the join itself is left out, as it is what gets compared.
            nearby = std::max(nearby, std::abs(loop.at(i, c) - loop.at(i - 1, c)));
            nearby = std::max(nearby, std::abs(loop.at(end - i + 1, c) - loop.at(end - i, c)));
        }
        // A seamless join is no steeper than the waveform around it; the factor 1.5 leaves room
        // for a join that happens to fall on a steeper part of the wave.
        EXPECT_LE(std::abs(loop.at(0, c) - loop.at(end, c)), nearby * 1.5f) << "channel " << c;
        // Without this, a loop that is silent around the join would pass the check above with 0 <=
        // 0.
        EXPECT_GT(nearby, 0.001) << "the ringing notes sound across the join";
    }
}

}  // namespace
