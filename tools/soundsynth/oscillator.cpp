/*
 * Adds periodic waves into a buffer, one sample at a time. AddWave picks a shape once, and Add
 * then runs it over the whole buffer as a function of phase in [0, 1). The offsets bend only the
 * phase handed to the shape, so the phase returned is the plain one, ready to be passed back in to
 * continue the wave in the next buffer.
 */
#include "soundsynth/oscillator.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace soundsynth {

namespace {

constexpr std::size_t kSineTableSize = 4096;

// One cycle, plus the first sample again so that interpolation never wraps.
using SineTable = std::array<float, kSineTableSize + 1>;

SineTable MakeSineTable() {
    SineTable table{};
    for (std::size_t i = 0; i <= kSineTableSize; ++i)
        table[i] =
            static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kSineTableSize));
    return table;
}

// Filled during static initialization, so Sine must not be called from another file's static
// initializers.
const SineTable kSine = MakeSineTable();

// `phase` in [0, 1).
float TableSine(double phase) {
    double position = phase * kSineTableSize;
    std::size_t index = static_cast<std::size_t>(position);
    float fraction = static_cast<float>(position - static_cast<double>(index));
    return kSine[index] + (kSine[index + 1] - kSine[index]) * fraction;
}

// The correction that rounds off a unit downward jump at phase 0.
double PolyBlep(double phase, double step) {
    // Just after the jump the correction climbs from -1 to 0, just before it from 0 to 1. A saw
    // therefore meets at 0 from both sides instead of leaping from 1 to -1. A step below 1/2 keeps
    // the two windows apart.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

template <typename Shape>
double Add(double phase, double step, std::span<const double> offsets, std::span<float> out, Shape shape) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += static_cast<float>(shape(Wrap(phase + offsets[i])));
        phase += step;
        // One subtraction is enough because a step is less than a cycle.
        if (phase >= 1) phase -= 1;
    }
    return phase;
}

}  // namespace

float Sine(double cycles) {
    return TableSine(Wrap(cycles));
}

double AddWave(Wave wave, double phase, double step, std::span<const double> offsets, std::span<float> out) {
    switch (wave) {
        case Wave::kSine:
            return Add(phase, step, offsets, out, TableSine);
        case Wave::kTriangle:
            return Add(phase, step, offsets, out, [](double p) { return 1 - 4 * std::abs(p - 0.5); });
        case Wave::kSaw:
            return Add(phase, step, offsets, out, [step](double p) { return 2 * p - 1 - PolyBlep(p, step); });
        case Wave::kSquare:
            return Add(phase, step, offsets, out, [step](double p) {
                // The square also falls at phase 0.5. Shifting by half a cycle puts that fall at
                // 0, where PolyBlep expects it.
                double half = p < 0.5 ? p + 0.5 : p - 0.5;
                return (p < 0.5 ? 1 : -1) + PolyBlep(p, step) - PolyBlep(half, step);
            });
        case Wave::kNoise:
            break;
    }
    return phase;
}

}  // namespace soundsynth
