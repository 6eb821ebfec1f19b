// Recipes read into what they say, in the units they say it; a recipe that cannot be made
// fails with the file, the place in it and the problem.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "soundsynth/recipe.hpp"
#include "support/param_name.hpp"

namespace {

using soundsynth::Effect;
using soundsynth::Instruments;
using soundsynth::Recipe;
using soundsynth::RecipeError;

// Feeds recipe text held in the tests to the parser and checks either the values that come out or
// the RecipeError it throws. Parse() reads each text under one made-up path and with the single
// instrument defined here, so a song that is meant to be valid has to use bell. Two tests cover
// good recipes, a table of broken ones runs through RecipeErrorTest, and the last two cover the
// instruments file and a recipe missing from disk.
const char* kInstruments = R"({"bell": {"layers": [{"wave": "sine", "amp": {"decay": 1}}]}})";

Instruments TestInstruments() {
    return soundsynth::ParseInstruments(kInstruments, "instruments.json");
}

// The path is just a label for the text, but it matters: the recipe takes its name, thud, from it,
// and errors must report it unchanged.
Recipe Parse(const std::string& text) {
    return soundsynth::ParseRecipe(text, "recipes/thud.json", TestInstruments());
}

TEST(RecipeReaderTest, ReadsAnEffectInItsUnits) {
    Recipe recipe = Parse(R"({
        // Comments are allowed.
        "type": "effect", "loudness": -20, "seed": 7,
        "variants": [{"transpose": 12}, {"stretch": 2, "seed": 9}],
        "layers": [{"wave": "saw", "freq": 220, "gain": -6, "drive": 20, "length": 0.3,
                    "amp": {"attack": 0.01, "decay": 0.5, "sustain": 0.5, "release": 0.2},
                    "filters": [{"type": "highpass", "cutoff": [[0, 1000], [0.5, 4000]], "q": 2}],
                    "grains": {"count": 3, "within": 0.1}}]
    })");
    EXPECT_EQ(recipe.name, "thud");
    EXPECT_EQ(recipe.loudness, -20);
    EXPECT_EQ(recipe.seed, 7u);
    ASSERT_EQ(recipe.variants.size(), 2u);
    EXPECT_EQ(recipe.variants[0].transpose, 12);
    EXPECT_EQ(recipe.variants[0].seed, 1u) << "a variant's seed defaults to its number";
    EXPECT_EQ(recipe.variants[1].stretch, 2);
    EXPECT_EQ(recipe.variants[1].seed, 9u);
    // If the recipe held a song, std::get would throw, and at(0) throws on an empty list, so a
    // misread recipe fails the test instead of reading bad memory.
    const soundsynth::Layer& layer = std::get<Effect>(recipe.sound).layers.at(0);
    EXPECT_EQ(layer.wave, soundsynth::Wave::kSaw);
    EXPECT_EQ(layer.freq, 220);
    // A gain of -6 dB is a factor of 10^(-6/20), about 0.501; the drive of 20 dB below is
    // 10^(20/20) = 10.
    EXPECT_NEAR(layer.gain, 0.501, 0.001) << "decibels";
    EXPECT_NEAR(layer.drive, 10, 0.001) << "decibels";
    EXPECT_EQ(layer.length, 0.3);
    EXPECT_EQ(layer.amp.sustain, 0.5);
    ASSERT_EQ(layer.filters.size(), 1u);
    EXPECT_EQ(layer.filters[0].type, soundsynth::FilterType::kHighpass);
    // The curve holds the base-2 logarithm of the cutoff, so exp2 brings back hertz. Halfway in
    // time is then halfway in octaves, 2000 Hz; a curve straight in hertz would give 2500.
    EXPECT_NEAR(std::exp2(layer.filters[0].cutoff.At(0.25)), 2000, 1e-6) << "halfway from 1 to 4 kHz by ear";
    EXPECT_EQ(layer.grains.count, 3);
}

TEST(RecipeReaderTest, ReadsASongWithItsDefaults) {
    Recipe recipe = Parse(R"({
        "type": "song", "tempo": 90, "key": "Bb", "mode": "dorian", "bars": 4, "chords": "1:2 4:1 5",
        "loop": true, "reverb": {"decay": 3},
        "tracks": [{"instrument": "bell", "notes": ["1:2 3", "5:4"], "bars": [[2, 4]], "reverb": 0.5}]
    })");
    EXPECT_EQ(recipe.loudness, -20) << "the songs' default";
    const soundsynth::Song& song = std::get<soundsynth::Song>(recipe.sound);
    EXPECT_EQ(song.key.tonic, 10);
    EXPECT_EQ(song.key.mode, soundsynth::Mode::kDorian);
    // The text names no meter, so this is the default, as are the two channels checked at the end.
    EXPECT_EQ(song.meter, 4);
    ASSERT_EQ(song.progression.size(), 3u);
    EXPECT_EQ(song.progression[1].degree, 4);
    EXPECT_EQ(song.progression[2].bars, 1) << "a chord without a length keeps the one before";
    ASSERT_EQ(song.tracks.size(), 1u);
    // The first part lasts 2 + 2 beats, as the 3 keeps the length before it, and the second lasts
    // 4. The 8 beats fit twice into the song's 4 bars of 4.
    EXPECT_EQ(song.tracks[0].pattern.beats, 8) << "the parts of an array of notes play one after another";
    EXPECT_EQ(song.tracks[0].bars.at(0).from, 2);
    EXPECT_EQ(song.channels, 2);
}

// One recipe that must be refused, and the error expected. The place is a path of keys and indices
// into the JSON, empty for the top level, or a line and column when the text is not valid JSON. It
// must match exactly, while problem need only occur somewhere in the message.
struct BadRecipe {
    const char* description;
    std::string text;
    const char* place;
    const char* problem;
};

class RecipeErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrorTest, NamesTheFileThePlaceAndTheProblem) {
    const BadRecipe& bad = GetParam();
    try {
        Parse(bad.text);
        FAIL() << "no error for: " << bad.description;
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), "recipes/thud.json");
        EXPECT_EQ(e.place(), bad.place);
        EXPECT_NE(e.problem().find(bad.problem), std::string::npos) << e.what();
    }
}

// A song of two bars, with its tracks to follow.
std::string Song(const std::string& tracks) {
    // The object is left open on purpose: the caller's text must bring the closing brace, which
    // lets a row add further keys after its tracks, as the one with variants does.
    return R"({"type": "song", "tempo": 120, "key": "C", "bars": 2, "chords": "1:1 5:1", "tracks": )" +
           tracks;
}

// Rows built with Song() have 2 bars of 4 beats, so their notes must divide 8 beats: a pattern of
// 3 does not, while a lone "1" passes and lets the later checks be reached. In the row with the
// range [0, 3] a start of 0 is accepted and the end is at fault, which is why its place finishes
// in /1.
INSTANTIATE_TEST_SUITE_P(
    RecipeReader, RecipeErrorTest,
    ::testing::Values(
        BadRecipe{"broken JSON", "{\"type\": \"effect\",\n  \"layers\": [}", "line 2, column 14",
                  "syntax error"},
        BadRecipe{"no type", R"({"layers": []})", "", "missing key 'type'"},
        BadRecipe{"unknown type", R"({"type": "tune"})", "/type", "unknown value 'tune'"},
        BadRecipe{"misspelt key", R"({"type": "effect", "layers": [{"freq": 1, "amp": {"atack": 0.1}}]})",
                  "/layers/0/amp", "unknown key 'atack'"},
        BadRecipe{"unknown wave", R"({"type": "effect", "layers": [{"wave": "sinus", "freq": 1}]})",
                  "/layers/0/wave", "unknown value 'sinus' (expected one of sine, triangle"},
        BadRecipe{"tone without a frequency", R"({"type": "effect", "layers": [{"wave": "saw"}]})",
                  "/layers/0", "missing key 'freq'"},
        BadRecipe{"no layers", R"({"type": "effect", "layers": []})", "/layers", "at least one layer"},
        BadRecipe{"number out of range",
                  R"({"type": "effect", "layers": [{"freq": 1, "amp": {"decay": -1}}]})",
                  "/layers/0/amp/decay", "must be between 0.001 and 60 (is -1)"},
        BadRecipe{"string for a number", R"({"type": "effect", "layers": [{"freq": "high"}]})",
                  "/layers/0/freq", "expected a number"},
        BadRecipe{"curve going back in time",
                  R"({"type": "effect", "layers": [{"freq": 1, "pitch": [[1, 0], [0.5, 2]]}]})",
                  "/layers/0/pitch/1/0", "times must not go back"},
        BadRecipe{"loop without a length", R"({"type": "effect", "loop": true, "layers": [{"freq": 1}]})", "",
                  "a loop needs a length"},
        BadRecipe{"variants of a song", Song(R"([], "variants": [{}]})"), "", "unknown key 'variants'"},
        BadRecipe{"unknown key", R"({"type": "song", "tempo": 120, "key": "H", "bars": 1})", "/key",
                  "expected a key such as C, F# or Bb"},
        BadRecipe{"progression not dividing the song",
                  R"({"type": "song", "tempo": 120, "key": "C", "bars": 2, "chords": "1:3"})", "/chords",
                  "does not divide the song's 2"},
        BadRecipe{"chord that is no degree",
                  R"({"type": "song", "tempo": 120, "key": "C", "bars": 2, "chords": "c1:2"})", "/chords",
                  "chords are scale degrees"},
        BadRecipe{"unknown instrument", Song(R"([{"instrument": "harp", "notes": "1:8"}]})"),
                  "/tracks/0/instrument", "unknown instrument 'harp'"},
        BadRecipe{"bad note", Song(R"([{"instrument": "bell", "notes": "1:4 q:4"}]})"), "/tracks/0/notes",
                  "note 2 'q:4'"},
        BadRecipe{"notes not filling the song", Song(R"([{"instrument": "bell", "notes": "1:3"}]})"),
                  "/tracks/0/notes", "the notes last 3 beats, which does not divide the song"},
        BadRecipe{"range past the song", Song(R"([{"instrument": "bell", "notes": "1", "bars": [[0, 3]]}]})"),
                  "/tracks/0/bars/0/1", "must be between 1 and 2"},
        BadRecipe{"send to a missing reverb",
                  Song(R"([{"instrument": "bell", "notes": "1", "reverb": 0.5}]})"), "/tracks/0/reverb",
                  "the song has no reverb"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) {
        // GoogleTest needs test names that are unique and free of spaces, so two rows must not
        // share a description.
        return testing_support::ParamName(info.param.description);
    });

TEST(RecipeReaderTest, InstrumentErrorsNameTheirFile) {
    try {
        // The place starts at the instrument's own name, since instruments are the top-level keys
        // of their file.
        soundsynth::ParseInstruments(R"({"bell": {"layers": [{"wave": "gong"}]}})", "instruments.json");
        FAIL() << "no error";
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), "instruments.json");
        EXPECT_EQ(e.place(), "/bell/layers/0/wave");
    }
}

TEST(RecipeReaderTest, AMissingFileIsARecipeError) {
    // A file that cannot be read ends in the same exception type as a bad recipe, so callers need
    // to catch just one.
    EXPECT_THROW(soundsynth::LoadRecipe("no/such/recipe.json", TestInstruments()), RecipeError);
}

}  // namespace
