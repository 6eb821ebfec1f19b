/*
 * Runs one mono signal through two separate filter banks, one for each output channel. In a bank
 * the combs all hear the input and their weighted outputs are summed, then the allpasses smear
 * that sum one after another. Delay lines and damping memories last from call to call, so samples
 * must arrive in order and each signal needs its own Reverb.
 */
#include "soundsynth/reverb.hpp"

#include <cmath>

#include "soundsynth/audio.hpp"

namespace soundsynth {

namespace {

constexpr std::array<int, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassFrames = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

Reverb::Reverb(const ReverbSpec& spec)
    : damp_(static_cast<float>(spec.damp)), mix_(static_cast<float>(spec.mix)) {
    for (std::size_t b = 0; b < banks_.size(); ++b) {
        int spread = static_cast<int>(b) * kStereoSpread;
        for (std::size_t i = 0; i < kCombFrames.size(); ++i) {
            Comb& comb = banks_[b].combs[i];
            int frames = kCombFrames[i] + spread;
            comb.line.assign(static_cast<std::size_t>(frames), 0.0f);
            // A trip round the comb lasts `frames` samples, and the gain is chosen so that the
            // trips made in `decay` seconds multiply to 0.001, or -60 dB. With ten trips in that
            // time, each keeps about 0.501.
            double feedback = std::pow(0.001, frames / (spec.decay * kSampleRate));
            comb.feedback = static_cast<float>(feedback);
            // Undamped echoes 1, g, g^2... carry a total energy of 1 / (1 - g^2). This cancels it
            // and gives each comb an equal share.
            comb.level = static_cast<float>(std::sqrt((1 - feedback * feedback) / kCombFrames.size()));
        }
        for (std::size_t i = 0; i < kAllpassFrames.size(); ++i)
            banks_[b].allpasses[i].line.assign(static_cast<std::size_t>(kAllpassFrames[i] + spread), 0.0f);
    }
}

std::pair<float, float> Reverb::Process(float input) {
    return {Run(banks_[0], input) * mix_, Run(banks_[1], input) * mix_};
}

float Reverb::Run(Bank& bank, float input) {
    float sum = 0;
    for (Comb& comb : bank.combs) {
        float out = comb.line[comb.position];
        // A one-pole low-pass inside the feedback path, so highs fade a little more on every trip.
        comb.memory = out * (1 - damp_) + comb.memory * damp_;
        comb.line[comb.position] = input + comb.memory * comb.feedback;
        if (++comb.position == comb.line.size()) comb.position = 0;
        sum += out * comb.level;
    }
    for (Allpass& allpass : bank.allpasses) {
        float delayed = allpass.line[allpass.position];
        // The line must take the old sum before the sum is replaced below.
        allpass.line[allpass.position] = sum + delayed * 0.5f;
        if (++allpass.position == allpass.line.size()) allpass.position = 0;
        sum = delayed - sum;
    }
    return sum;
}

}  // namespace soundsynth
