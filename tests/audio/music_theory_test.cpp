// Songs are written in scale steps and chord tones of a key; these must land on the right
// notes, or every tune would be out of key.

#include <gtest/gtest.h>

#include <stdexcept>

#include "soundsynth/notes.hpp"
#include "soundsynth/theory.hpp"
#include "support/param_name.hpp"

namespace {

using soundsynth::Key;
using soundsynth::Mode;
using soundsynth::Pitch;

// Checks how written music turns into numbers: note text into timed pitches, chord tones into
// scale steps, key names into semitones above C, and scale steps into frequencies. Each StepCase
// is one row of the table that SoundStepTest runs through StepFrequency, with its description
// turned into the test's name. The chord, key and note tests call their functions directly and
// share no state.
struct StepCase {
    const char* description;
    Key key;
    // The octave the tonic lies in; higher steps may pass into the next, as the third of A minor
    // in octave 4 is the C at 523.25 Hz.
    int octave;
    int step;
    double hz;
};

class SoundStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SoundStepTest, LandsOnTheNote) {
    const StepCase& c = GetParam();
    // The table rounds to two decimals, hence the tolerance. Step 2 of A minor is three semitones
    // up: 440 * 2^(3/12) = 523.25.
    EXPECT_NEAR(soundsynth::StepFrequency(c.key, c.octave, c.step), c.hz, 0.01);
}

// The lydian, mixolydian and phrygian rows use the step that sets the mode apart: a fourth of 6
// semitones instead of major's 5, a seventh of 10 instead of 11, a second of 1 instead of minor's
// 2.
INSTANTIATE_TEST_SUITE_P(
    SoundTheory, SoundStepTest,
    ::testing::Values(StepCase{"A minor tonic is A4", {9, Mode::kMinor}, 4, 0, 440},
                      StepCase{"C major tonic is middle C", {0, Mode::kMajor}, 4, 0, 261.63},
                      StepCase{"D major third is F sharp", {2, Mode::kMajor}, 4, 2, 369.99},
                      StepCase{"A minor third is C", {9, Mode::kMinor}, 4, 2, 523.25},
                      StepCase{"D dorian third is F", {2, Mode::kDorian}, 4, 2, 349.23},
                      StepCase{"F lydian fourth is B natural", {5, Mode::kLydian}, 4, 3, 493.88},
                      StepCase{"G mixolydian seventh is F", {7, Mode::kMixolydian}, 4, 6, 698.46},
                      StepCase{"E phrygian second is F", {4, Mode::kPhrygian}, 4, 1, 349.23},
                      StepCase{"step 7 is the next octave", {9, Mode::kMinor}, 4, 7, 880},
                      StepCase{"a step below the tonic", {0, Mode::kMajor}, 4, -1, 246.94},
                      StepCase{"the octave number counts", {9, Mode::kMinor}, 2, 0, 110}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        return testing_support::ParamName(info.param.description);
    });

// Degrees count from 1 and chord tones from 0. The expected steps follow degree - 1 + 2 * tone,
// less 7 from degree 5 up: the last case is 6 + 4 - 7 = 3.
TEST(SoundTheoryTest, ChordsStackThirdsAndKeepToOneRegister) {
    EXPECT_EQ(soundsynth::ChordStep(1, 0), 0);
    EXPECT_EQ(soundsynth::ChordStep(1, 1), 2);
    EXPECT_EQ(soundsynth::ChordStep(1, 3), 6) << "the seventh";
    EXPECT_EQ(soundsynth::ChordStep(4, 0), 3) << "degrees 1-4 sit above the tonic";
    EXPECT_EQ(soundsynth::ChordStep(5, 0), -3) << "degrees 5-7 sit below it";
    EXPECT_EQ(soundsynth::ChordStep(7, 2), 3) << "the fifth of the chord on 7";
}

TEST(SoundTheoryTest, ReadsKeyNames) {
    EXPECT_EQ(soundsynth::ParseTonic("C"), 0);
    EXPECT_EQ(soundsynth::ParseTonic("F#"), 6);
    EXPECT_EQ(soundsynth::ParseTonic("Bb"), 10);
    // A flat below C wraps round to 11 instead of giving -1.
    EXPECT_EQ(soundsynth::ParseTonic("Cb"), 11);
    EXPECT_FALSE(soundsynth::ParseTonic("H"));
    EXPECT_FALSE(soundsynth::ParseTonic("C#b"));
    EXPECT_FALSE(soundsynth::ParseTonic("c"));
}

TEST(SoundNotesTest, LengthsCarryOverAndPlaceEachNote) {
    soundsynth::Pattern pattern = soundsynth::ParsePattern("  5:1.5 3 .:0.5  c2' C7, x  ");
    ASSERT_EQ(pattern.notes.size(), 6u);
    // Exact comparison works because halves have no rounding error in binary. The last four notes
    // share the 0.5 given to the rest.
    EXPECT_EQ(pattern.beats, 1.5 + 1.5 + 0.5 + 0.5 + 0.5 + 0.5);
    const auto& n = pattern.notes;
    EXPECT_EQ(n[1].beat, 1.5);
    EXPECT_EQ(n[1].beats, 1.5) << "no length: the previous note's";
    EXPECT_EQ(n[0].pitch.kind, Pitch::Kind::kStep);
    EXPECT_EQ(n[0].pitch.value, 4) << "steps count from 0";
    EXPECT_EQ(n[2].pitch.kind, Pitch::Kind::kRest);
    EXPECT_EQ(n[3].pitch.kind, Pitch::Kind::kChordTone);
    EXPECT_EQ(n[3].pitch.value, 1);
    EXPECT_EQ(n[3].pitch.octave, 1);
    EXPECT_EQ(n[4].pitch.kind, Pitch::Kind::kChord);
    EXPECT_EQ(n[4].pitch.value, 4) << "a seventh chord has four tones";
    EXPECT_EQ(n[4].pitch.octave, -1);
    EXPECT_EQ(n[5].pitch.value, 0) << "x is the tonic";
    EXPECT_EQ(n[5].beat, 4.5);
}

TEST(SoundNotesTest, BadNotesNameTheNoteAtFault) {
    struct Bad {
        const char* text;
        const char* problem;
    };
    for (Bad bad :
         {Bad{"1 8", "note 2 '8'"}, Bad{"1:0", "note 1 '1:0': the length"}, Bad{"1:x", "note 1 '1:x'"},
          Bad{"c5", "note 1 'c5'"}, Bad{".'", "a rest has no octave"}, Bad{"   ", "no notes"}}) {
        try {
            soundsynth::ParsePattern(bad.text);
            ADD_FAILURE() << "no error for " << bad.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad.problem), std::string::npos)
                << bad.text << ": " << e.what();
        }
    }
}

}  // namespace
