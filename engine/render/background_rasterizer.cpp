/*
 * Hands SVG jobs to one worker thread and gives the finished rasters back to the calling thread.
 * Submit puts a job on the locked queue, Work carries it from there into done_, and Collect takes
 * it out and strikes it from pending_. One condition variable wakes both sides, so each wait tests
 * its own predicate.
 */
#include "engine/render/background_rasterizer.hpp"

#include <algorithm>

namespace engine {

BackgroundRasterizer::BackgroundRasterizer(bool trims) : trims_(trims), worker_([this] { Work(); }) {}

BackgroundRasterizer::~BackgroundRasterizer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The worker may still be finishing a raster and adding it to done_, so the surfaces are freed
    // only after the join. Jobs still queued are dropped.
    worker_.join();
    for (Done& d : done_)
        SDL_FreeSurface(d.raster.surface);
}

void BackgroundRasterizer::Submit(const SvgAsset& svg, int width, int height, long due) {
    pending_.push_back({&svg, width, height});
    {
        std::lock_guard lock(mutex_);
        // The text is copied, so the worker does not read the asset.
        queue_.push_back({&svg, svg.path, svg.text, width, height, due});
    }
    changed_.notify_all();
}

bool BackgroundRasterizer::Pending(const SvgAsset& svg, int width, int height) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Asked& a) { return a.Is(&svg, width, height); });
}

bool BackgroundRasterizer::Pending(const SvgAsset& svg) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Asked& a) { return a.svg == &svg; });
}

bool BackgroundRasterizer::DoneBy(long frame) const {
    // Looks only at the front of the queue, so due frames must not decrease from one Submit to the
    // next.
    return (!working_ || *working_ > frame) && (queue_.empty() || queue_.front().due > frame);
}

std::vector<BackgroundRasterizer::Done> BackgroundRasterizer::Collect(std::optional<long> dueBy) {
    std::vector<Done> collected;
    {
        std::unique_lock lock(mutex_);
        if (dueBy) changed_.wait(lock, [&] { return DoneBy(*dueBy); });
        auto taken = dueBy ? std::stable_partition(done_.begin(), done_.end(),
                                                   [&](const Done& d) { return d.job.due <= *dueBy; })
                           : done_.end();
        collected.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(taken));
        done_.erase(done_.begin(), taken);
    }
    for (const Done& d : collected) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Asked& a) { return a.Is(d.job.svg, d.job.width, d.job.height); });
        if (it != pending_.end()) pending_.erase(it);
    }
    return collected;
}

void BackgroundRasterizer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is let go, so that DoneBy does not miss a job that is in neither the
        // queue nor done_.
        working_ = job.due;
        lock.unlock();
        SvgRaster raster = RasterizeSvg(job.text, job.width, job.height, trims_);
        lock.lock();
        working_.reset();
        done_.push_back({std::move(job), std::move(raster)});
        changed_.notify_all();
    }
}

}  // namespace engine
