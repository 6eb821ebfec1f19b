/*
 * Measures audio without changing it. Loudness runs each channel through two filters, adds up the
 * squared output per frame and finds the strongest stretch with a sliding window. PeakDb and
 * Brightness work on the raw samples.
 */
#include "soundsynth/measure.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace soundsynth {

namespace {

constexpr double kWindowSeconds = 0.4;

// A second-order filter that remembers its last two inputs and outputs, so each stream of samples
// needs an instance of its own.
struct Biquad {
    std::array<double, 3> b{};
    std::array<double, 3> a{};  // a[0] is 1
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Process(double x) {
        double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K weighting (ITU-R BS.1770), designed for this sample rate: a high
// shelf of +4 dB for the head's presence boost, then a bass cut.
std::array<Biquad, 2> KWeighting() {
    double k = std::tan(std::numbers::pi * 1681.974450955533 / kSampleRate), q = 0.7071752369554196;
    double shelf_gain = std::pow(10, 3.999843853973347 / 20),
           band_gain = std::pow(shelf_gain, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{{(shelf_gain + band_gain * k / q + k * k) / a0, 2 * (k * k - shelf_gain) / a0,
                  (shelf_gain - band_gain * k / q + k * k) / a0},
                 {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}};
    // The variables k, q and a0 are reused for the second stage; the shelf already holds its own
    // coefficients.
    k = std::tan(std::numbers::pi * 38.13547087602444 / kSampleRate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset is removed entirely.
    Biquad cut{{1, -2, 1}, {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}};
    return {shelf, cut};
}

}  // namespace

double PeakDb(const Audio& audio) {
    float peak = 0;
    for (float s : audio.samples)
        peak = std::max(peak, std::abs(s));
    // For silence the logarithm of 0 gives minus infinity, which Normalize tests for.
    return 20 * std::log10(peak);
}

double Loudness(const Audio& audio) {
    std::size_t frames = audio.frames(), window = Frames(kWindowSeconds);
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < audio.channels; ++c) {
        // Fresh filters for each channel keep one channel's history out of the next.
        std::array<Biquad, 2> k = KWeighting();
        for (std::size_t i = 0; i < frames; ++i) {
            double y = k[1].Process(k[0].Process(audio.at(i, c)));
            power[i] += y * y;
        }
    }
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += power[i];
        // Drops the frame that has just left the window. With a window of 3, frame 3 removes frame
        // 0 and the sum covers frames 1 to 3.
        if (i >= window) sum -= power[i - window];
        loudest = std::max(loudest, sum);
    }
    if (loudest <= 0) return -std::numeric_limits<double>::infinity();
    // Divides by the full window even if the sound is shorter, which counts the missing part as
    // silence.
    return -0.691 + 10 * std::log10(loudest / static_cast<double>(window));
}

double Brightness(const Audio& audio) {
    double moves = 0, level = 0;
    for (int c = 0; c < audio.channels; ++c) {
        for (std::size_t i = 0; i < audio.frames(); ++i) {
            // The sound is taken to start from silence, so a first sample away from zero counts as
            // a move.
            double s = audio.at(i, c), before = i > 0 ? audio.at(i - 1, c) : 0;
            moves += (s - before) * (s - before);
            level += s * s;
        }
    }
    if (level <= 0) return 0;
    // A sine of frequency f moves by 2 sin(pi f / rate) times its size each sample.
    double ratio = std::min(2.0, std::sqrt(moves / level));
    // Solves that sine formula for f. A ratio of 1 gives a sixth of the sample rate, and the cap
    // of 2 gives half of it and keeps asin within its domain.
    return std::asin(ratio / 2) * kSampleRate / std::numbers::pi;
}

}  // namespace soundsynth
