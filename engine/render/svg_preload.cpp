/*
 * Queues one job for each new SVG a load finds, directly or through a sprite, to rasterize it as a
 * preview.
 */
#include "engine/render/svg_preload.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/image_asset.hpp"

namespace engine {

SvgPreload::~SvgPreload() {
    // Frees only previews never taken: TakePreviews moves the list out.
    for (Preview& p : previews_) {
        SDL_FreeSurface(p.whole.surface);
        SDL_FreeSurface(p.trimmed.surface);
    }
}

void SvgPreload::Found(const AssetKey& asset, const Assets& assets, PreloadWork& work) {
    Svg svg;
    if (asset.type == typeid(SvgAsset)) svg = assets.Find<SvgAsset>(asset.path);
    if (asset.type == typeid(SpriteAsset))
        if (Sprite sprite = assets.Find<SpriteAsset>(asset.path)) svg = sprite->svg;
    // The insert fails for paths already queued or drawn.
    if (!svg || !asked_.insert(svg->path).second) return;
    // Capturing svg by value keeps the asset alive until the job runs.
    work.Add([this, svg] {
        // A 256 x 64 artwork gets k = 0.5, so 128 x 32.
        float k = static_cast<float>(PreviewPixels) / std::max(svg->width, svg->height);
        int width = std::max(1, static_cast<int>(std::lround(svg->width * k)));
        int height = std::max(1, static_cast<int>(std::lround(svg->height * k)));
        SvgRaster whole = RasterizeSvg(svg->text, width, height);
        SvgRaster trimmed = TrimmedCopy(whole);
        previews_.push_back({svg, width, height, whole, trimmed});
    });
}

}  // namespace engine
