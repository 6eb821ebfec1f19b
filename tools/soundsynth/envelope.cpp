#include "soundsynth/envelope.hpp"

#include <algorithm>
#include <cmath>

#include "soundsynth/audio.hpp"

namespace soundsynth {

namespace {

// The per-sample factor that shrinks a value by 60 dB over `seconds`.
double SixtyDecibelFactor(double seconds) {
    if (seconds <= 0) return 0;
    return std::exp(std::log(0.001) / (seconds * kSampleRate));
}

}  // namespace

double EnvelopeLength(const Adsr& adsr, double gate) {
    bool dies_while_held = adsr.sustain == 0 && gate >= adsr.attack + adsr.decay;
    return dies_while_held ? adsr.attack + adsr.decay : gate + adsr.release;
}

Envelope::Envelope(const Adsr& adsr, double gate)
    : sustain_(adsr.sustain),
      decay_factor_(SixtyDecibelFactor(adsr.decay)),
      release_factor_(SixtyDecibelFactor(adsr.release)),
      attack_frames_(Frames(adsr.attack)),
      gate_frames_(Frames(gate)) {}

void Envelope::Apply(std::span<float> samples) {
    std::size_t i = 0, n = samples.size();
    // Each stage runs in a loop of its own up to where it ends.
    while (i < n && frame_ < std::min(attack_frames_, gate_frames_)) {
        level_ = static_cast<double>(frame_++) / static_cast<double>(attack_frames_);
        samples[i++] *= static_cast<float>(level_);
    }
    while (i < n && frame_ < gate_frames_) {
        level_ = sustain_ + (1 - sustain_) * distance_;
        distance_ *= decay_factor_;
        ++frame_;
        samples[i++] *= static_cast<float>(level_);
    }
    for (; i < n; ++i) {
        level_ *= release_factor_;
        samples[i] *= static_cast<float>(level_);
    }
}

}  // namespace soundsynth
