#pragma once
// A state-variable filter (trapezoidal, so it stays stable while its cutoff sweeps).

#include <span>

#include "soundsynth/curve.hpp"

namespace soundsynth {

enum class FilterType { kLowpass, kHighpass, kBandpass };

struct FilterSpec {
    FilterType type = FilterType::kLowpass;
    Curve cutoff;  // octaves: log2 of the cutoff in Hz
    double q = 0.707;
};

class Filter {
public:
    Filter(FilterType type, double q) : type_(type), damping_(1 / q) {}
    void SetCutoff(double hz);
    void Process(std::span<float> samples);

private:
    FilterType type_;
    double damping_;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double state1_ = 0, state2_ = 0;
};

}  // namespace soundsynth
