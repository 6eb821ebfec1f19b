/*
 * Finds a sorting layer's place in the drawing order by searching the list of names.
 */
#include "engine/render/sorting_layers.hpp"

#include <set>
#include <string>

#include "engine/log/log.hpp"

namespace engine {

int SortingLayers::Rank(std::string_view name) {
    int defaultRank = 0;
    for (int i = 0; i < static_cast<int>(std::size(Names)); ++i) {
        if (Names[i] == name) return i;
        // Noted during the search, so the fallback follows "Default" wherever the list puts it.
        if (Names[i] == "Default") defaultRank = i;
    }
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawn as \"Default\"");
    return defaultRank;
}

}  // namespace engine
