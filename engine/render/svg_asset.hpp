#pragma once
// An SVG artwork: its text and its intrinsic size (from the viewBox or width/height).
// Rasterized on demand, at the size it covers on screen, by the render backend.

#include <memory>
#include <string>

namespace engine {

class Assets;

struct SvgAsset {
    std::string path;
    std::string text;
    float width = 0;  // intrinsic size in SVG user units
    float height = 0;
    static std::shared_ptr<const SvgAsset> Load(Assets& assets, const std::string& path);
};

using Svg = std::shared_ptr<const SvgAsset>;

}  // namespace engine
