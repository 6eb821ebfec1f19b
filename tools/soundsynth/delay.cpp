/*
 * Echoes a mono signal through two circular buffers of equal length that feed each other, reading
 * each slot before overwriting it.
 */
#include "soundsynth/delay.hpp"

#include <algorithm>

#include "soundsynth/audio.hpp"

namespace soundsynth {

namespace {

constexpr float kToneMemory = 0.55f;  // one-pole lowpass in the feedback: about 3 kHz

}  // namespace

PingPongDelay::PingPongDelay(double seconds, double feedback, double mix)
    : left_(std::max<std::size_t>(1, Frames(seconds)), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(static_cast<float>(feedback)),
      mix_(static_cast<float>(mix)) {}

std::pair<float, float> PingPongDelay::Process(float input) {
    float out_left = left_[position_];
    float out_right = right_[position_];
    tone_left_ = out_left * (1 - kToneMemory) + tone_left_ * kToneMemory;
    tone_right_ = out_right * (1 - kToneMemory) + tone_right_ * kToneMemory;
    // Only the left line takes the input and each line is fed from the other, so a click returns
    // left after one delay, right after two.
    left_[position_] = input + tone_right_ * feedback_;
    right_[position_] = tone_left_ * feedback_;
    if (++position_ == left_.size()) position_ = 0;
    return {out_left * mix_, out_right * mix_};
}

}  // namespace soundsynth
