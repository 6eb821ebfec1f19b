#pragma once
// A sound recipe: one JSON file that makes one sound, or one per variant. The file's name
// (without .json) names the sound; variants are named <name>_1, <name>_2, ...

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "soundsynth/effect.hpp"
#include "soundsynth/song.hpp"
#include "soundsynth/song_reader.hpp"

namespace soundsynth {

struct Recipe {
    std::string name;
    double loudness = 0;  // LUFS (see Loudness)
    uint64_t seed = 0;
    std::vector<Variant> variants;  // effects only
    std::variant<Effect, Song> sound;
};

// Both throw RecipeError.
Instruments ParseInstruments(std::string_view text, const std::string& file);
Recipe ParseRecipe(std::string_view text, const std::string& file, const Instruments& instruments);

// As above, from files; also RecipeError when a file cannot be read.
Instruments LoadInstruments(const std::filesystem::path& path);
Recipe LoadRecipe(const std::filesystem::path& path, const Instruments& instruments);

}  // namespace soundsynth
