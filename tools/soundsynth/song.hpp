#pragma once
// A song: a tempo, a key and a chord progression, and tracks that play note patterns on
// instruments, through a shared echo and reverb. A looping song joins its end to its start
// seamlessly: notes ringing past the end sound on over the start, and the echo and reverb
// tails carry across the join.

#include <cstdint>
#include <optional>
#include <vector>

#include "soundsynth/audio.hpp"
#include "soundsynth/delay.hpp"
#include "soundsynth/layer.hpp"
#include "soundsynth/notes.hpp"
#include "soundsynth/reverb.hpp"
#include "soundsynth/theory.hpp"

namespace soundsynth {

// Layers whose frequencies are multiples of the note's, held for as long as the note.
struct Instrument {
    std::vector<Layer> layers;
};

// Bars [from, to) of the song.
struct BarRange {
    int from = 0;
    int to = 0;
};

struct Track {
    Instrument instrument;
    Pattern pattern;  // repeats; it starts over at the start of each range
    std::vector<BarRange> bars;
    int octave = 4;
    double gain = 1;
    double pan = 0;       // -1 left .. 1 right
    double reverb = 0;    // how much goes to the reverb, 0..1
    double delay = 0;     // how much goes to the echo, 0..1
    double humanize = 0;  // each note up to this many dB quieter, at random
};

struct ProgressionChord {
    int degree = 1;  // 1..7
    double bars = 1;
};

struct Song {
    double tempo = 100;  // beats a minute
    Key key;
    int meter = 4;  // beats a bar
    int bars = 16;
    std::vector<ProgressionChord> progression;  // repeats through the song
    std::vector<Track> tracks;
    std::optional<ReverbSpec> reverb;
    std::optional<DelaySpec> delay;
    bool loop = false;
    double tail = 0;  // seconds after the last bar, for a song that does not loop
    int channels = 2;
};

double SongLength(const Song& song);

// Unmastered.
Audio RenderSong(const Song& song, uint64_t seed);

}  // namespace soundsynth
