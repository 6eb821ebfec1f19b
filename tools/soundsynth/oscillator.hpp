#pragma once
// Periodic waves, band-limited where it matters (polyBLEP on the saw's and square's jumps)
// so that high notes do not alias into harsh tones.

#include <span>

namespace soundsynth {

enum class Wave { kSine, kTriangle, kSaw, kSquare, kNoise };

// The fraction of a cycle: `cycles` wrapped into [0, 1). (Quicker than std::floor, which is
// a library call on plain x86-64.)
inline double Wrap(double cycles) {
    double fraction = cycles - static_cast<double>(static_cast<long long>(cycles));
    return fraction < 0 ? fraction + 1 : fraction;
}

// sin(2 pi cycles), read from a table: several times quicker than std::sin and within
// -100 dB of it.
float Sine(double cycles);

// Adds `wave` (not noise) into `out`. It starts at `phase` in cycles [0, 1) and advances
// `step` cycles a sample (below 1/2), each sample's phase pushed `offsets[i]` cycles further
// (phase modulation). Returns the phase it ends at.
double AddWave(Wave wave, double phase, double step, std::span<const double> offsets, std::span<float> out);

}  // namespace soundsynth
