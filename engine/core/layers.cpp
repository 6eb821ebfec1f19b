/*
 * Keeps one table of 32 layer names for the whole process, created on first use, and translates
 * between index and name.
 */
#include "engine/core/layers.hpp"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}
}  // namespace

int Layers::FromName(std::string_view name) {
    auto& n = names();
    // Unnamed slots never match, and when two slots share a name the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::Name(int layer) {
    return layer >= 0 && layer < 32 ? names()[static_cast<size_t>(layer)] : "";
}

void Layers::Define(int index, std::string name) {
    if (index >= 0 && index < 32) names()[static_cast<size_t>(index)] = std::move(name);
}

}  // namespace engine
