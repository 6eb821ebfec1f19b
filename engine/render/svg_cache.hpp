#pragma once
// Rasterized SVG artwork, kept as textures per pixel size. A size seen in two frames in a row
// gets a texture of exactly that size (drawn unscaled: crisp and the fastest blit); a size
// that keeps changing (zooming, pulsing) is served from size steps a quarter octave apart,
// so edges stay crisp without rasterizing every frame. Rasterizing is slow (about 2 ms for
// 256 x 256 pixels), so each frame may rasterize only a few textures; meanwhile the nearest
// size at hand is drawn. Art that has no texture yet is always rasterized. Textures unused
// for a while are released.

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/svg_asset.hpp"

namespace engine {

class SvgCache {
public:
    static constexpr int RasterizationsPerFrame = 4;
    static constexpr int UnusedFramesKept = 120;
    static constexpr int MaxPixels = 4096;

    explicit SvgCache(SDL_Renderer* renderer);
    ~SvgCache();
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;

    // Once per frame, before drawing.
    void BeginFrame();
    SDL_Texture* Get(const SvgAsset& svg, int width, int height);
    // The artwork rasterized to fit this size (keeping its aspect); null on failure. The
    // caller frees the surface.
    static SDL_Surface* Rasterize(const SvgAsset& svg, int width, int height);
    // The step size at or above a pixel size.
    static int StepSize(int pixels);

    int textureCount() const;

private:
    struct Entry {
        int width, height;
        SDL_Texture* texture;
        long lastUsed;
    };
    struct Art {
        std::string path;
        std::vector<Entry> entries;
    };
    struct Request {
        const SvgAsset* svg;
        int width, height;
        bool operator==(const Request&) const = default;
    };
    struct RequestHash {
        size_t operator()(const Request& r) const {
            return std::hash<const void*>()(r.svg) ^ (static_cast<size_t>(r.width) * 73856093u) ^
                   (static_cast<size_t>(r.height) * 19349663u);
        }
    };

    Entry* Find(Art& art, int width, int height);
    Entry* Nearest(Art& art, int width, int height);
    Entry* Add(Art& art, const SvgAsset& svg, int width, int height);
    SDL_Texture* Use(Entry& entry);

    SDL_Renderer* renderer_;
    SDL_ScaleMode scaleMode_;
    std::unordered_map<const SvgAsset*, Art> arts_;
    std::unordered_set<Request, RequestHash> missedLastFrame_, missedThisFrame_;
    long frame_ = 0;
    int budget_ = RasterizationsPerFrame;
};

}  // namespace engine
