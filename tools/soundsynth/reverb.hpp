#pragma once
// A plate-like reverb: eight damped feedback combs in parallel, then four allpasses, one bank
// per ear (the right's delays a little longer, for width).

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace soundsynth {

struct ReverbSpec {
    double decay = 2;   // seconds for the tail to fall by 60 dB
    double damp = 0.3;  // 0 bright .. 1 dark: how fast the tail loses its highs
    double mix = 0.25;  // level of the wet signal
};

class Reverb {
public:
    explicit Reverb(const ReverbSpec& spec);
    // One dry sample in; the wet left and right out, already at the mix level.
    std::pair<float, float> Process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t position = 0;
        float feedback = 0;
        float level = 0;  // evens out the combs' loudness whatever their feedback
        float memory = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t position = 0;
    };
    struct Bank {
        std::array<Comb, 8> combs;
        std::array<Allpass, 4> allpasses;
    };

    float Run(Bank& bank, float input);

    std::array<Bank, 2> banks_;
    float damp_;
    float mix_;
};

}  // namespace soundsynth
