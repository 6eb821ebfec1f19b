/*
 * Turns note names, scale steps and chord degrees into equal-tempered frequencies. Every mode is
 * the major scale started from another note, so one table serves them all. ChordStep yields the
 * steps that StepFrequency takes.
 */
#include "soundsynth/theory.hpp"

#include <array>
#include <cmath>

namespace soundsynth {

namespace {

constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};

// Where each mode starts within the major scale.
int ModeRotation(Mode mode) {
    switch (mode) {
        case Mode::kMajor:
            return 0;
        case Mode::kDorian:
            return 1;
        case Mode::kPhrygian:
            return 2;
        case Mode::kLydian:
            return 3;
        case Mode::kMixolydian:
            return 4;
        case Mode::kMinor:
            return 5;
    }
    return 0;
}

int FloorDiv(int a, int b) {
    // Rounds down where plain division rounds toward zero: -1 over 7 gives -1, not 0. The
    // remainder is then 0 to 6, a valid scale index.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

std::optional<int> ParseTonic(std::string_view name) {
    constexpr std::string_view kLetters = "CDEFGAB";
    if (name.empty() || name.size() > 2) return std::nullopt;
    std::size_t letter = kLetters.find(name[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    int tonic = kMajorScale[letter];
    if (name.size() == 2) {
        if (name[1] == '#') {
            ++tonic;
        } else if (name[1] == 'b') {
            --tonic;
        } else {
            return std::nullopt;
        }
    }
    // Brings Cb from -1 to 11 and B# from 12 to 0.
    return (tonic + 12) % 12;
}

double StepFrequency(const Key& key, int octave, int step) {
    int rotation = ModeRotation(key.mode);
    // For A minor, octave 4, step 2: shifted is 7, giving 0 + 12 - 9 = 3 semitones, so MIDI note
    // 72.
    int shifted = step + rotation;
    int semitones = kMajorScale[static_cast<std::size_t>(shifted - 7 * FloorDiv(shifted, 7))] +
                    12 * FloorDiv(shifted, 7) - kMajorScale[static_cast<std::size_t>(rotation)];
    int midi = 12 * (octave + 1) + key.tonic + semitones;
    return 440 * std::exp2((midi - 69) / 12.0);
}

int ChordStep(int degree, int tone) {
    int root = degree - 1;
    // Degrees 5 to 7 start an octave lower, which keeps chords close together: degree 5 has its
    // root at step -3.
    if (degree >= 5) root -= 7;
    return root + 2 * tone;
}

}  // namespace soundsynth
