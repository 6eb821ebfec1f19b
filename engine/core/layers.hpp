#pragma once
// Named layers (0..31) of scene objects, used by physics masks and cameras. "Default" is 0
// and "UI" is 5; the project file may define more.

#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr unsigned AllMask = 0xFFFFFFFFu;

    // -1 when the name is not a layer.
    static int FromName(std::string_view name);
    static std::string Name(int layer);
    static void Define(int index, std::string name);
    static unsigned Mask(std::string_view name) {
        int l = FromName(name);
        return l < 0 ? 0u : (1u << l);
    }
};

}  // namespace engine
