#include "soundsynth/oscillator.hpp"

#include <cmath>
#include <numbers>

namespace soundsynth {

namespace {

// The correction that rounds off a unit downward jump at phase 0.
double PolyBlep(double phase, double step) {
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

}  // namespace

float WaveSample(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::kSine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        case Wave::kTriangle:
            return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
        case Wave::kSaw:
            return static_cast<float>(2 * phase - 1 - PolyBlep(phase, step));
        case Wave::kSquare: {
            double half = phase + 0.5 >= 1 ? phase - 0.5 : phase + 0.5;
            return static_cast<float>((phase < 0.5 ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(half, step));
        }
        case Wave::kNoise:
            break;
    }
    return 0;
}

}  // namespace soundsynth
