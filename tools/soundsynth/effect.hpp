#pragma once
// A sound effect: layers on a timeline, an optional reverb, and either a one-shot with a
// natural end or a loop whose end crossfades into its start.

#include <cstdint>
#include <optional>
#include <vector>

#include "soundsynth/audio.hpp"
#include "soundsynth/layer.hpp"
#include "soundsynth/reverb.hpp"

namespace soundsynth {

struct Effect {
    std::vector<Layer> layers;
    std::optional<double> length;  // default: until the last layer (and reverb tail) ends
    bool loop = false;
    double crossfade = 0.5;  // seconds of a loop's end blended into its start
    std::optional<ReverbSpec> reverb;
};

// One take of an effect: higher or lower, faster or slower, with its own random numbers.
struct Variant {
    double transpose = 0;  // semitones, applied to every frequency and cutoff
    double stretch = 1;    // multiplies every time
    uint64_t seed = 0;
};

Effect Vary(Effect effect, const Variant& variant);

double EffectLength(const Effect& effect);

// Mono, unmastered.
Audio RenderEffect(const Effect& effect, uint64_t seed);

}  // namespace soundsynth
