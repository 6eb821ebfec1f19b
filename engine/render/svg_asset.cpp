/*
 * Loads an SVG's text through Assets and takes its intrinsic size from the viewBox, refusing with
 * a ContentError a file that is too large, incomplete or without a size.
 */
#include "engine/render/svg_asset.hpp"

#include <filesystem>
#include <regex>

#include "engine/assets/assets.hpp"
#include "engine/json/content_error.hpp"

namespace engine {

std::shared_ptr<const SvgAsset> SvgAsset::Load(Assets& assets, const std::string& path) {
    auto svg = std::make_shared<SvgAsset>();
    svg->path = path;
    // With an error code, a size that can't be read skips the limit instead of throwing, and
    // ReadText meets the file next.
    std::error_code unknown;
    std::uintmax_t bytes = std::filesystem::file_size(assets.FullPath(path), unknown);
    if (!unknown && bytes > MaxFileBytes)
        throw ContentError(path, "",
                           "the SVG has " + std::to_string(bytes) + " bytes, more than the " +
                               std::to_string(MaxFileBytes) + " an SVG may have");
    svg->text = assets.ReadText(path);
    // A truncated file would rasterize silently: insist on the closing tag.
    if (svg->text.find("<svg") == std::string::npos || svg->text.rfind("</svg>") == std::string::npos)
        throw ContentError(path, "", "not a complete SVG document (no <svg> ... </svg>)");
    // Captures the last two numbers only: "0 0 64 32" gives width 64 and height 32.
    static const std::regex viewBox(
        R"(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")");
    std::smatch m;
    if (std::regex_search(svg->text, m, viewBox)) {
        svg->width = std::stof(m[1]);
        svg->height = std::stof(m[2]);
    }
    // Without a match both are still 0, so the asset is refused here.
    if (svg->width <= 0 || svg->height <= 0)
        throw ContentError(path, "", "the SVG needs a viewBox with a size");
    return svg;
}

}  // namespace engine
