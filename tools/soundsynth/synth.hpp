#pragma once
// From recipe to finished sounds: rendered, faded (one-shots), and brought to the recipe's
// loudness with headroom to spare.

#include <string>
#include <vector>

#include "soundsynth/audio.hpp"
#include "soundsynth/recipe.hpp"

namespace soundsynth {

struct Sound {
    std::string name;
    Audio audio;
};

std::vector<Sound> Render(const Recipe& recipe);

}  // namespace soundsynth
