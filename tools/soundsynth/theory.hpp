#pragma once
// Keys, modes and diatonic chords: music is written in scale steps of a key, and chords are
// built by stacking the scale's thirds, so every note belongs to the key.

#include <optional>
#include <string_view>

namespace soundsynth {

enum class Mode { kMajor, kDorian, kPhrygian, kLydian, kMixolydian, kMinor };

struct Key {
    int tonic = 0;  // semitones above C
    Mode mode = Mode::kMajor;
};

// "C", "F#", "Bb"...; nothing for anything else.
std::optional<int> ParseTonic(std::string_view name);

// The frequency of scale step `step` above the tonic of `octave` (step 0 is the tonic;
// steps below 0 or above 6 run into the octaves around). The tonic of octave 4 is the one
// from middle C up; A4 is 440 Hz.
double StepFrequency(const Key& key, int octave, int step);

// The scale step of tone `tone` (0 root, 1 third, 2 fifth, 3 seventh) of the chord on
// `degree` (1 to 7). Chords on degrees 5 to 7 sit below the tonic, the others above, so
// that a progression keeps to one register.
int ChordStep(int degree, int tone);

}  // namespace soundsynth
