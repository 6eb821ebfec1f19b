#include "soundsynth/filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/audio.hpp"

namespace soundsynth {

void Filter::SetCutoff(double hz) {
    double g = std::tan(std::numbers::pi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
    a1_ = 1 / (1 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Filter::Process(float input) {
    double v3 = input - state2_;
    double v1 = a1_ * state1_ + a2_ * v3;
    double v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2 * v1 - state1_;
    state2_ = 2 * v2 - state2_;
    switch (type_) {
        case FilterType::kLowpass:
            return static_cast<float>(v2);
        case FilterType::kHighpass:
            return static_cast<float>(input - damping_ * v1 - v2);
        case FilterType::kBandpass:
            return static_cast<float>(damping_ * v1);  // unity gain at the centre
    }
    return 0;
}

}  // namespace soundsynth
