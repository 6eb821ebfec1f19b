#pragma once
// A layer: one oscillator (or noise) with its pitch, modulation, amplitude envelope, drive
// and filters. Effects are layers on a timeline; instruments are layers played per note.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "soundsynth/curve.hpp"
#include "soundsynth/envelope.hpp"
#include "soundsynth/filter.hpp"
#include "soundsynth/oscillator.hpp"

namespace soundsynth {

// A sine (rate in Hz) that moves pitch (depth in cents) or level (depth 0..1).
struct Modulation {
    double rate = 0;
    double depth = 0;
};

// Phase modulation by a sine at `ratio` times the layer's frequency.
struct Fm {
    double ratio = 1;
    Curve index;  // modulation depth over time; 0 is a plain wave
};

// Several copies of the oscillator, detuned evenly across ±`detune` cents.
struct Unison {
    int voices = 1;
    double detune = 0;
};

// The layer sounded `count` times at random within `within` seconds of its start, each
// time up to ±`pitch` semitones off and up to `gain` dB quieter.
struct Grains {
    int count = 1;
    double within = 0;
    double pitch = 0;
    double gain = 0;
};

struct Layer {
    Wave wave = Wave::kSine;
    double freq = 1;  // Hz in an effect; a multiple of the note's frequency in an instrument
    Curve pitch;      // semitones added over time
    Fm fm;
    Unison unison;
    Modulation vibrato;
    Modulation tremolo;
    Adsr amp;
    double start = 0;
    std::optional<double> length;  // how long the layer is held
    double gain = 1;
    double drive = 1;  // input gain into a soft clipper; 1 is clean
    std::vector<FilterSpec> filters;
    Grains grains;
};

// One sounding of a layer.
struct Note {
    double freq_scale = 1;       // multiplies the layer's frequency
    std::optional<double> gate;  // how long the note is held, for layers without a length
    double gain = 1;
    uint64_t seed = 0;
};

// Seconds from the note's start until the layer is silent.
double LayerLength(const Layer& layer, const Note& note);

// Adds the layer, as played by `note`, into `out` (whose first sample is the note's start);
// whatever falls past its end is dropped.
void RenderLayer(const Layer& layer, const Note& note, std::span<float> out);

}  // namespace soundsynth
