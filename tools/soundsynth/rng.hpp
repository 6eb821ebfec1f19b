#pragma once
// Deterministic random numbers (SplitMix64): the same seed gives the same sound on every
// machine and every build, unlike the standard distributions.

#include <cstdint>

namespace soundsynth {

// Mixes a seed with a salt into a new, unrelated seed (per layer, grain, note...).
inline uint64_t MixSeed(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        return MixSeed(state_, 0);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    float Bipolar() { return static_cast<float>(Range(-1.0, 1.0)); }

private:
    uint64_t state_;
};

}  // namespace soundsynth
