#pragma once
// Uniform random numbers; seedable so that headless runs repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Uniform float in [a, b] (either order).
    float Range(float a, float b) {
        float t = static_cast<float>(engine_() >> 8) * (1.0f / 16777215.0f);
        return a + (b - a) * t;
    }
    // Uniform int in [a, b).
    int Range(int a, int b) {
        if (b <= a) return a;
        return a + static_cast<int>(engine_() % static_cast<uint32_t>(b - a));
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
