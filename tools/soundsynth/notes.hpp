#pragma once
// Note patterns, written as text: tokens separated by spaces, each a pitch with an optional
// length in beats after a colon ("5:1.5"). A token without a length keeps the previous
// token's (one beat at the start). Pitches:
//   .          a rest
//   1 .. 7     a step of the key's scale (1 is the tonic)
//   x          the tonic: for drums, whose pitch is their own
//   c1 .. c4   a tone of the chord playing at that moment: root, third, fifth, seventh
//   C, C7      the whole chord: its triad, or the triad and its seventh
// Each pitch but a rest may end in octave marks: ' for one up, , for one down ("5,", "c1''").

#include <string_view>
#include <vector>

namespace soundsynth {

struct Pitch {
    enum class Kind { kRest, kStep, kChordTone, kChord };
    Kind kind = Kind::kRest;
    int value = 0;   // the scale step from 0; the chord tone from 0; the chord's tone count
    int octave = 0;  // octave marks: + up, - down
};

struct PatternNote {
    double beat = 0;  // from the pattern's start
    double beats = 1;
    Pitch pitch;
};

struct Pattern {
    std::vector<PatternNote> notes;  // rests included
    double beats = 0;                // the whole pattern
};

// Throws std::invalid_argument naming the token at fault.
Pattern ParsePattern(std::string_view text);

}  // namespace soundsynth
