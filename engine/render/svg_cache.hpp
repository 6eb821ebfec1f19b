#pragma once
// Rasterized SVG artwork, kept as textures per pixel size. A size seen in two frames in a row
// gets a texture of exactly that size (drawn unscaled: crisp and the fastest copy; large
// sizes wait up to half a second more); a size that keeps changing (zooming, pulsing) is
// served from size steps a quarter octave apart, so edges stay crisp without rasterizing
// every frame. Rasterizing is slow (about 2 ms for 256 x 256 pixels, up to 200 ms for large
// art), so each frame may rasterize only a few textures (one large one), and large ones may
// go to a worker thread (see Rasterizing); meanwhile the nearest size at hand is drawn (large
// art from the texture at hand while that is within half an octave). Art that has no texture
// yet is rasterized at once (large art at a reduced size first), unless it is costly (a long
// SVG text): then it comes from the worker too, and is drawn once it is there. Textures
// unused for a while are released, and the least recently used ones whenever the textures
// together hold more than MaxCachedPixels (or the cap given).
//
// On the software renderer a tinted copy costs more than a plain one: there a tint asked for
// in two frames in a row is baked into a copy of the texture serving the size (one of the
// frame's few rasterizations), and the copy is drawn untinted. Tints that keep changing (a
// fade) are applied while drawing.
//
// A trimming cache keeps only the part of each raster inside its non-transparent bounds
// (when that saves a tenth or more): fewer pixels to blend for art with empty margins.

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/background_rasterizer.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/render/svg_raster.hpp"
#include "engine/render/tinted_texture.hpp"

namespace engine {

// Where rasterizations larger than a small texture, and those of costly art, run: in the
// frame that asks for them; or on a worker thread, their textures made when they are done (a
// live window) or, so that every run draws the same frames (headless), a fixed number of
// frames after they were asked for.
enum class Rasterizing { InFrame, WhenReady, OnSchedule };

class SvgCache {
public:
    static constexpr int RasterizationsPerFrame = 4;
    static constexpr int UnusedFramesKept = 120;
    static constexpr int MaxPixels = 2048;
    static constexpr long long MaxCachedPixels = 24ll << 20;  // 96 MB
    // Rasters larger than this many pixels may go to the worker thread.
    static constexpr int LargestInFrame = 128 * 128;
    // Art whose SVG text is longer than this many bytes is costly at any size (parsing alone
    // takes about 0.3 ms a kilobyte; the art guide keeps the game's art shorter): with a worker,
    // every raster of it goes there, the first one too, one at a time.
    static constexpr size_t LargestTextInFrame = 16 * 1024;
    // How many frames after it is asked for a raster comes on schedule; one larger than
    // ScheduledInFrames comes a frame later for each further ScheduledPixelsPerFrame, and after
    // the rasters asked for before it (the worker makes one at a time), so that a headless
    // frame does not wait for it: headless frames take one to a few milliseconds, a 2048 x
    // 2048 nebula about 70 (it comes 98 frames later; in a window, whenever it is done).
    static constexpr int FramesOnSchedule = 2;
    static constexpr int ScheduledInFrames = 1024 * 1024;
    static constexpr int ScheduledPixelsPerFrame = 32 * 1024;

    explicit SvgCache(SDL_Renderer* renderer, long long maxCachedPixels = MaxCachedPixels, bool trims = false,
                      Rasterizing rasterizing = Rasterizing::InFrame);
    ~SvgCache();
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;

    // Once per frame, before drawing.
    void BeginFrame();
    SDL_Texture* Get(const SvgAsset& svg, int width, int height);
    // The artwork at about this size in a tint: the texture, the tint left to draw it with and
    // the part of the artwork it holds (see Get for an untrimming cache).
    TintedTexture GetTinted(const SvgAsset& svg, int width, int height, const Color& tint);
    // The most pixels the textures may hold together (the least recently drawn go first; those
    // drawn in the last frame stay), and the longest side of a texture, at most MaxPixels:
    // larger sizes are served at that size, scaled alike.
    void SetLimits(long long maxCachedPixels, int longestSide) {
        maxCachedPixels_ = maxCachedPixels;
        longestSide_ = std::clamp(longestSide, 1, MaxPixels);
    }
    // A raster made elsewhere (the first one of a scene loaded ahead, see SvgPreload) for art
    // that has no texture yet: it serves every size until the cache's own come. Otherwise, or
    // when it failed, it is freed.
    void Offer(const SvgAsset& svg, int width, int height, SvgRaster raster);
    // The step size at or above a pixel size.
    static int StepSize(int pixels);

    int textureCount() const;
    // Adds the paths of the art that has textures.
    void ListArtWithTextures(std::set<std::string>& paths) const;
    long long cachedPixels() const { return cachedPixels_; }
    // How many requests so far got a texture of another size than asked for, or a tint
    // still applied while drawing: a drawing made meanwhile is not yet at its best.
    long inexactServes() const { return inexactServes_; }

private:
    struct Entry {
        int width, height;
        SDL_Texture* texture;
        long lastUsed;
        SDL_Color tint;    // baked in; white for the artwork as drawn
        SDL_Rect content;  // the part of the width x height raster the texture holds
    };
    struct TintRequest {
        SDL_Color tint;
        long lastFrame, frameBefore;  // the last two frames it was asked for in
    };
    struct Art {
        std::string path;
        std::vector<Entry> entries;
        std::vector<TintRequest> tints;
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

    struct Missing {
        long first, last;  // the frames a size without its own texture was first and last asked for
    };
    static int FramesToSettle(int width, int height);
    // How many octaves an entry's size is off a size, along its worse side.
    static double Octaves(const Entry& entry, int width, int height);

    // The art's entries (emptied when a new asset took the address of a released one).
    Art& ArtOf(const SvgAsset& svg);
    // The untinted entry serving a size, marked used; null when there is none.
    Entry* Lookup(const SvgAsset& svg, int width, int height);
    Entry* Serve(const SvgAsset& svg, int width, int height);
    Entry* Find(Art& art, int width, int height, SDL_Color tint = {255, 255, 255, 255});
    Entry* Nearest(Art& art, int width, int height);
    static bool Costly(const SvgAsset& svg) { return svg.text.size() > LargestTextInFrame; }
    // A new entry of that size, rasterized now or, when it is large or the art costly and a
    // worker rasterizes, asked for: then null.
    Entry* Add(Art& art, const SvgAsset& svg, int width, int height);
    Entry* AddNow(Art& art, const SvgAsset& svg, int width, int height);
    // The art's first entry, at most 1024 x 1024 pixels (320 x 320 with a worker); null while
    // costly art is coming.
    Entry* AddFirst(Art& art, const SvgAsset& svg, int width, int height);
    // Hands the raster to the worker unless it is coming (for costly art: unless any is).
    void Ask(const SvgAsset& svg, int width, int height);
    // The frame a raster asked for now comes in on schedule.
    long DueFrame(int width, int height);
    Entry* AddTinted(Art& art, const Entry& plain, SDL_Color tint);
    // An entry of the raster (freed), kept as an empty entry when it failed.
    Entry* AddRaster(Art& art, int width, int height, SvgRaster raster);
    // Entries of what the worker has finished.
    void TakeFinishedRasters();
    bool Coming(const SvgAsset& svg, int width, int height) const {
        return worker_ && worker_->Pending(svg, width, height);
    }
    static SDL_FRect PartOf(const Entry& entry);
    Entry& Keep(Art& art, Entry entry);
    Entry* Used(Entry& entry);
    void Spend(int width, int height);
    // Whether the tint was asked for in the frame before this one; records this frame's ask.
    bool SteadyTint(Art& art, SDL_Color tint);
    void Release(const Entry& entry);
    void ReleaseOverBudget();

    SDL_Renderer* renderer_;
    SDL_ScaleMode scaleMode_;
    bool bakesTints_;
    bool trims_;
    long long maxCachedPixels_;
    int longestSide_ = MaxPixels;
    long long cachedPixels_ = 0;
    long inexactServes_ = 0;
    std::unordered_map<const SvgAsset*, Art> arts_;
    std::unordered_map<Request, Missing, RequestHash> missing_;
    long frame_ = 0;
    long lastDue_ = 0;  // of the last raster asked for
    int budget_ = RasterizationsPerFrame;
    Rasterizing rasterizing_;
    std::unique_ptr<BackgroundRasterizer> worker_;  // null when rasterizing in the frame
};

}  // namespace engine
