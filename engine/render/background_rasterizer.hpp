#pragma once
// SVG rasterizations on a worker thread, so that large art (tens to hundreds of milliseconds
// each) never stalls a frame. Rasters come back in the order they were asked for. Collecting
// takes either whatever is done (a live window) or exactly the rasters due by a frame,
// waiting for them if need be (headless runs, which must draw the same frames every time).

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/svg_asset.hpp"
#include "engine/render/svg_raster.hpp"

namespace engine {

class BackgroundRasterizer {
public:
    struct Job {
        const SvgAsset* svg;
        std::string path;  // the asset's, to tell it from a later one at the same address
        std::string text;
        int width, height;
        long due;  // the frame it is collected in when collecting on schedule
    };
    struct Done {
        Job job;
        SvgRaster raster;
    };

    explicit BackgroundRasterizer(bool trims);
    ~BackgroundRasterizer();
    BackgroundRasterizer(const BackgroundRasterizer&) = delete;
    BackgroundRasterizer& operator=(const BackgroundRasterizer&) = delete;

    void Submit(const SvgAsset& svg, int width, int height, long due);
    // Whether that raster, or any of the art, was asked for and not collected yet.
    bool Pending(const SvgAsset& svg, int width, int height) const;
    bool Pending(const SvgAsset& svg) const;
    // The rasters finished: with `dueBy`, exactly those due by that frame (waited for);
    // without, all that are done. The caller frees their surfaces.
    std::vector<Done> Collect(std::optional<long> dueBy);

private:
    void Work();
    // Whether every job due by the frame is done (the lock held).
    bool DoneBy(long frame) const;

    const bool trims_;
    // Only the calling thread touches these.
    struct Asked {
        const SvgAsset* svg;
        int width, height;
        bool Is(const SvgAsset* s, int w, int h) const { return svg == s && width == w && height == h; }
    };
    std::vector<Asked> pending_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::optional<long> working_;  // the due frame of the job being rasterized
    std::vector<Done> done_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is ready
};

}  // namespace engine
