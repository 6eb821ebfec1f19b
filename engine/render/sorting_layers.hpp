#pragma once
// Sorting layers: renderers draw in the order of their layer in this list, then by their
// order within it. An unknown name sorts as "Default" (with a warning, once per name).

#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr std::string_view Names[] = {"Background", "Default", "Foreground", "UI"};
    // The position of the layer in the drawing order.
    static int Rank(std::string_view name);
};

}  // namespace engine
