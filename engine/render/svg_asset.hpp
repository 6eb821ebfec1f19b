#pragma once
// An SVG artwork: its text and its intrinsic size (from the viewBox or width/height).
// Rasterized on demand, at the size it covers on screen, by the render backend.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Assets;

struct SvgAsset {
    // A larger file is a content error: rasterizing it would take seconds at any size (the
    // art guide keeps the game's art under 16 KB).
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;

    std::string path;
    std::string text;
    float width = 0;  // intrinsic size in SVG user units
    float height = 0;
    static std::shared_ptr<const SvgAsset> Load(Assets& assets, const std::string& path);
};

using Svg = std::shared_ptr<const SvgAsset>;

}  // namespace engine
