#pragma once
// The renderer's part of loading a scene ahead (see ScenePreload): on the loader's worker, a
// first raster of each SVG the scene names, its longer side PreviewPixels, whole and trimmed.
// Handed to the SVG caches (SvgCache::Offer) once the scene is built, they are drawn, scaled,
// for art that has no texture yet, until the caches' own rasters of the sizes drawn come: so
// the new scene's first frame does not rasterize its art, and stays short. A new scene starts
// covered by its fade, which hides the scaling. Art that has textures when the load is asked
// for is left out.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/scene_preload.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/render/svg_raster.hpp"

namespace engine {

class SvgPreload : public PreloadStage {
public:
    static constexpr int PreviewPixels = 128;

    struct Preview {
        Svg svg;
        int width, height;
        SvgRaster whole, trimmed;  // the holder frees them
    };

    // Art of the paths given has textures already: it needs no first raster.
    explicit SvgPreload(std::set<std::string> drawn) : asked_(std::move(drawn)) {}
    ~SvgPreload() override;
    SvgPreload(const SvgPreload&) = delete;
    SvgPreload& operator=(const SvgPreload&) = delete;

    void Found(const AssetKey& asset, const Assets& assets, PreloadWork& work) override;
    // Once the load has finished; the caller takes over the surfaces.
    std::vector<Preview> TakePreviews() { return std::move(previews_); }

private:
    // Written on the worker only; read once the load has finished.
    std::set<std::string> asked_;  // and art drawn already
    std::vector<Preview> previews_;
};

}  // namespace engine
