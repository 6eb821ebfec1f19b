#pragma once
// A ping-pong echo: repeats bounce left, right, left..., each a little darker than the last.

#include <cstddef>
#include <utility>
#include <vector>

namespace soundsynth {

struct DelaySpec {
    double beats = 0.75;  // time between repeats, in beats of the song
    double feedback = 0.35;
    double mix = 0.3;  // level of the echoes
};

class PingPongDelay {
public:
    PingPongDelay(double seconds, double feedback, double mix);
    // One dry sample in; the echoes, left and right, out.
    std::pair<float, float> Process(float input);

private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t position_ = 0;
    float feedback_;
    float mix_;
    float tone_left_ = 0;
    float tone_right_ = 0;
};

}  // namespace soundsynth
