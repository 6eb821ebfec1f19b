/*
 * Filters blocks of samples in place, carrying two state values from block to block. SetCutoff
 * must run before the first Process, and may run again between blocks without disturbing the
 * state.
 */
#include "soundsynth/filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/audio.hpp"

namespace soundsynth {

void Filter::SetCutoff(double hz) {
    // The tangent shoots up towards half the sample rate, so the cutoff is held between 10 and
    // 19845 Hz.
    double g = std::tan(std::numbers::pi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
    a1_ = 1 / (1 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void Filter::Process(std::span<float> samples) {
    double state1 = state1_, state2 = state2_;
    for (float& sample : samples) {
        double v3 = sample - state2;
        double v1 = a1_ * state1 + a2_ * v3;
        double v2 = state2 + a2_ * state1 + a3_ * v3;
        state1 = 2 * v1 - state1;
        state2 = 2 * v2 - state2;
        switch (type_) {
            case FilterType::kLowpass:
                sample = static_cast<float>(v2);
                break;
            case FilterType::kHighpass:
                // `sample` still holds the input here; taking away the band and low parts leaves
                // the highs.
                sample = static_cast<float>(sample - damping_ * v1 - v2);
                break;
            case FilterType::kBandpass:
                sample = static_cast<float>(damping_ * v1);  // unity gain at the centre
                break;
        }
    }
    state1_ = state1;
    state2_ = state2;
}

}  // namespace soundsynth
