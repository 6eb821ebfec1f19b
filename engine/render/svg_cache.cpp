#include "engine/render/svg_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/software_renderer.hpp"
#include "engine/render/texture_compose.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

namespace {
constexpr double kStepsPerOctave = 4;
// Below this many pixels every size is its own step: such textures cost next to nothing.
constexpr int kSmallestStep = 8;
// A rasterization counts once against a frame's budget for each this many pixels (so a
// large texture may use up the frame's budget alone), and a size waits a frame longer before
// it gets its exact texture for each the other many: large art stays on its steps until a
// zoom has really come to rest.
constexpr int kPixelsPerRasterization = 512 * 512;
constexpr int kSettlePixelsPerFrame = 128 * 1024;
constexpr int kMostFramesToSettle = 30;
// A size that the worker would rasterize waits at least this many frames: a zoom that holds
// each pixel size for a frame or two is served from the steps, not rasterized at every size.
constexpr int kLeastFramesToSettleOnWorker = 6;
// Tints are baked into textures of at most this many pixels: baking a backdrop's nebula takes
// 20 ms, and the backdrop draws it once anyway.
constexpr int kLargestBakedTint = 1024 * 1024;
// Art drawn for the first time is rasterized at once, at most this many pixels large (drawn
// scaled until its size settles): a course starts zoomed in, on art several screens wide.
// With a worker the sizes drawn come from it, so the first raster in the frame stays smaller:
// a 1024 x 1024 nebula takes 20 ms, 320 x 320 a tenth of that, and a view may need several at once.
constexpr double kLargestFirstRaster = 1024.0 * 1024.0;
constexpr double kLargestFirstRasterWithWorker = 320.0 * 320.0;
// How far (in octaves) the texture at hand may be from a large size being zoomed through
// before a nearer step is rasterized.
constexpr double kLargeArtOctaves = 0.5;
}  // namespace

SvgCache::~SvgCache() {
    for (auto& [svg, art] : arts_)
        for (Entry& e : art.entries)
            if (e.texture) SDL_DestroyTexture(e.texture);
}

SvgCache::SvgCache(SDL_Renderer* renderer, long long maxCachedPixels, bool trims, Rasterizing rasterizing)
    : renderer_(renderer),
      bakesTints_(IsSoftwareRenderer(renderer)),
      trims_(trims),
      maxCachedPixels_(maxCachedPixels),
      rasterizing_(rasterizing),
      worker_(rasterizing == Rasterizing::InFrame ? nullptr : std::make_unique<BackgroundRasterizer>(trims)) {
    // The software renderer samples the nearest pixel anyway, and rotates smoothly only at a
    // third of the speed.
    scaleMode_ = bakesTints_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

int SvgCache::StepSize(int pixels) {
    if (pixels <= kSmallestStep) return std::max(pixels, 1);
    double step = std::ceil(std::log2(static_cast<double>(pixels)) * kStepsPerOctave - 1e-9);
    return static_cast<int>(std::ceil(std::exp2(step / kStepsPerOctave) - 1e-6));
}

void SvgCache::BeginFrame() {
    ++frame_;
    budget_ = RasterizationsPerFrame;
    TakeFinishedRasters();
    std::erase_if(missing_, [&](const auto& m) { return m.second.last < frame_ - 1; });
    for (auto& [svg, art] : arts_) {
        std::erase_if(art.entries, [&](const Entry& e) {
            bool stale = frame_ - e.lastUsed > UnusedFramesKept;
            if (stale) Release(e);
            return stale;
        });
        std::erase_if(art.tints, [&](const TintRequest& t) { return t.lastFrame < frame_ - 1; });
    }
    ReleaseOverBudget();
}

void SvgCache::Release(const Entry& entry) {
    if (!entry.texture) return;
    SDL_DestroyTexture(entry.texture);
    cachedPixels_ -= static_cast<long long>(entry.content.w) * entry.content.h;
}

void SvgCache::ReleaseOverBudget() {
    // Textures drawn in the last frame stay: dropping them would only rasterize them again.
    while (cachedPixels_ > maxCachedPixels_) {
        Art* oldestArt = nullptr;
        size_t oldest = 0;
        for (auto& [svg, art] : arts_)
            for (size_t i = 0; i < art.entries.size(); ++i) {
                const Entry& e = art.entries[i];
                if (e.texture && e.lastUsed < frame_ - 1 &&
                    (!oldestArt || e.lastUsed < oldestArt->entries[oldest].lastUsed))
                    oldestArt = &art, oldest = i;
            }
        if (!oldestArt) return;
        Release(oldestArt->entries[oldest]);
        oldestArt->entries.erase(oldestArt->entries.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
}

int SvgCache::textureCount() const {
    int n = 0;
    for (auto& [svg, art] : arts_)
        n += static_cast<int>(art.entries.size());
    return n;
}

void SvgCache::ListArtWithTextures(std::set<std::string>& paths) const {
    for (auto& [svg, art] : arts_)
        if (!art.entries.empty()) paths.insert(art.path);
}

SvgCache::Entry* SvgCache::Find(Art& art, int width, int height, SDL_Color tint) {
    for (Entry& e : art.entries)
        if (e.width == width && e.height == height && SameColor(e.tint, tint)) return &e;
    return nullptr;
}

double SvgCache::Octaves(const Entry& entry, int width, int height) {
    return std::max(std::abs(std::log2(static_cast<double>(entry.width) / width)),
                    std::abs(std::log2(static_cast<double>(entry.height) / height)));
}

SvgCache::Entry* SvgCache::Nearest(Art& art, int width, int height) {
    Entry* best = nullptr;
    double bestDistance = 0;
    for (Entry& e : art.entries) {
        if (!SameColor(e.tint, kOpaqueWhite)) continue;
        double d = Octaves(e, width, height);
        if (!best || d < bestDistance) best = &e, bestDistance = d;
    }
    return best;
}

SvgCache::Entry* SvgCache::AddFirst(Art& art, const SvgAsset& svg, int width, int height) {
    double area = static_cast<double>(width) * height;
    double largest = worker_ ? kLargestFirstRasterWithWorker : kLargestFirstRaster;
    if (area > largest) {
        double k = std::sqrt(largest / area);
        width = std::max(1, static_cast<int>(width * k));
        height = std::max(1, static_cast<int>(height * k));
    }
    if (!worker_ || !Costly(svg)) return AddNow(art, svg, width, height);
    Ask(svg, width, height);
    return nullptr;
}

void SvgCache::Spend(int width, int height) {
    budget_ -= std::max(1, width * height / kPixelsPerRasterization);
}

SvgCache::Entry* SvgCache::Add(Art& art, const SvgAsset& svg, int width, int height) {
    if (!worker_ || (width * height <= LargestInFrame && !Costly(svg)))
        return AddNow(art, svg, width, height);
    Ask(svg, width, height);
    return nullptr;
}

void SvgCache::Ask(const SvgAsset& svg, int width, int height) {
    // Each raster of costly art takes long, and a zoom would queue one after another.
    if (Costly(svg) ? worker_->Pending(svg) : Coming(svg, width, height)) return;
    Spend(width, height);
    worker_->Submit(svg, width, height, DueFrame(width, height));
}

long SvgCache::DueFrame(int width, int height) {
    long extra = std::max(0, width * height - ScheduledInFrames) / ScheduledPixelsPerFrame;
    lastDue_ = std::max(frame_ + FramesOnSchedule, lastDue_) + extra;
    return lastDue_;
}

SvgCache::Entry* SvgCache::AddNow(Art& art, const SvgAsset& svg, int width, int height) {
    Spend(width, height);
    return AddRaster(art, width, height, RasterizeSvg(svg.text, width, height, trims_));
}

SvgCache::Entry* SvgCache::AddRaster(Art& art, int width, int height, SvgRaster raster) {
    SDL_Texture* texture = raster.surface ? CreateTextureFrom(renderer_, raster.surface) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, scaleMode_);
    } else {
        // Kept as an empty entry, so that the failure is reported once.
        Log::Error("Could not rasterize " + art.path + " at " + std::to_string(width) + "x" +
                   std::to_string(height) + ": " + (raster.surface ? SDL_GetError() : raster.error));
    }
    SDL_FreeSurface(raster.surface);
    return &Keep(art, {width, height, texture, frame_, kOpaqueWhite, raster.content});
}

void SvgCache::TakeFinishedRasters() {
    if (!worker_) return;
    std::optional<long> dueBy;
    if (rasterizing_ == Rasterizing::OnSchedule) dueBy = frame_;
    for (BackgroundRasterizer::Done& done : worker_->Collect(dueBy)) {
        auto it = arts_.find(done.job.svg);
        if (it == arts_.end() || it->second.path != done.job.path) {  // released meanwhile
            SDL_FreeSurface(done.raster.surface);
            continue;
        }
        AddRaster(it->second, done.job.width, done.job.height, std::move(done.raster));
    }
}

SvgCache::Entry* SvgCache::AddTinted(Art& art, const Entry& plain, SDL_Color tint) {
    Spend(plain.content.w, plain.content.h);
    SDL_Rect whole{0, 0, plain.content.w, plain.content.h};
    SDL_Texture* texture =
        ComposeTexture(renderer_, plain.texture, plain.content.w, plain.content.h, {{whole, whole}}, tint);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, scaleMode_);
    return &Keep(art, {plain.width, plain.height, texture, frame_, tint, plain.content});
}

SvgCache::Entry& SvgCache::Keep(Art& art, Entry entry) {
    if (entry.texture) cachedPixels_ += static_cast<long long>(entry.content.w) * entry.content.h;
    art.entries.push_back(entry);
    return art.entries.back();
}

bool SvgCache::SteadyTint(Art& art, SDL_Color tint) {
    auto it = std::find_if(art.tints.begin(), art.tints.end(),
                           [&](const TintRequest& t) { return SameColor(t.tint, tint); });
    if (it == art.tints.end()) {
        art.tints.push_back({tint, frame_, -1});
        return false;
    }
    if (it->lastFrame != frame_) {
        it->frameBefore = it->lastFrame;
        it->lastFrame = frame_;
    }
    return it->frameBefore == frame_ - 1;
}

SvgCache::Entry* SvgCache::Used(Entry& entry) {
    entry.lastUsed = frame_;
    return &entry;
}

SDL_Texture* SvgCache::Get(const SvgAsset& svg, int width, int height) {
    Entry* entry = Lookup(svg, width, height);
    return entry ? entry->texture : nullptr;
}

int SvgCache::FramesToSettle(int width, int height) {
    int least = width * height > LargestInFrame ? kLeastFramesToSettleOnWorker : 1;
    return std::min(kMostFramesToSettle, least + width * height / kSettlePixelsPerFrame);
}

SvgCache::Entry* SvgCache::Lookup(const SvgAsset& svg, int width, int height) {
    int longest = std::max(width, height);
    if (longest > longestSide_) {
        double k = static_cast<double>(longestSide_) / longest;
        width = static_cast<int>(std::lround(width * k));
        height = static_cast<int>(std::lround(height * k));
    }
    width = std::clamp(width, 1, longestSide_);
    height = std::clamp(height, 1, longestSide_);
    Entry* served = Serve(svg, width, height);
    if (!served || served->width != width || served->height != height) ++inexactServes_;
    return served;
}

SvgCache::Art& SvgCache::ArtOf(const SvgAsset& svg) {
    Art& art = arts_[&svg];
    if (art.path != svg.path) {
        for (Entry& e : art.entries)
            Release(e);
        art = {svg.path, {}, {}};
    }
    return art;
}

void SvgCache::Offer(const SvgAsset& svg, int width, int height, SvgRaster raster) {
    Art& art = ArtOf(svg);
    if (raster.surface && art.entries.empty())
        AddRaster(art, width, height, std::move(raster));
    else
        SDL_FreeSurface(raster.surface);
}

SvgCache::Entry* SvgCache::Serve(const SvgAsset& svg, int width, int height) {
    Art& art = ArtOf(svg);
    if (Entry* exact = Find(art, width, height)) return Used(*exact);

    auto [missing, fresh] = missing_.try_emplace({&svg, width, height}, Missing{frame_, frame_});
    missing->second.last = frame_;
    bool settled = frame_ - missing->second.first >= FramesToSettle(width, height);
    if (art.entries.empty()) {
        Entry* first = AddFirst(art, svg, width, height);
        return first ? Used(*first) : nullptr;
    }
    // While the exact size is being rasterized, what is at hand serves.
    bool exactComing = Coming(svg, width, height);
    if (settled && budget_ > 0 && !exactComing) {
        if (Entry* e = Add(art, svg, width, height)) return Used(*e);
        exactComing = true;
    }

    int stepWidth = StepSize(width), stepHeight = StepSize(height);
    if (Entry* step = Find(art, stepWidth, stepHeight)) return Used(*step);
    Entry* nearest = Nearest(art, width, height);
    // Large art in a zoom is drawn from what is at hand while that stays close.
    bool large = stepWidth * stepHeight > kPixelsPerRasterization;
    if (large && nearest && Octaves(*nearest, width, height) <= kLargeArtOctaves) return Used(*nearest);
    if (budget_ > 0 && !exactComing)
        if (Entry* e = Add(art, svg, stepWidth, stepHeight)) return Used(*e);
    return nearest ? Used(*nearest) : nullptr;
}

TintedTexture SvgCache::GetTinted(const SvgAsset& svg, int width, int height, const Color& tint) {
    Entry* plain = Lookup(svg, width, height);
    SDL_Color c = ToSdlColor(tint);
    if (!plain || !plain->texture) return {};
    SDL_FRect part = PartOf(*plain);
    if (!bakesTints_ || SameColor(c, kOpaqueWhite) || c.a == 0) return {plain->texture, tint, part};
    // Whichever texture serves the size (exact or a step) gets the tinted copy.
    int servedWidth = plain->width, servedHeight = plain->height;
    Art& art = arts_[&svg];
    bool steady = SteadyTint(art, c);
    if (Entry* baked = Find(art, servedWidth, servedHeight, c))
        return {Used(*baked)->texture, Color::White(), part};
    if (steady && budget_ > 0 && plain->content.w * plain->content.h <= kLargestBakedTint)
        if (Entry* baked = AddTinted(art, *plain, c)) return {Used(*baked)->texture, Color::White(), part};
    plain = Find(art, servedWidth, servedHeight);  // adding may have moved the entries
    ++inexactServes_;
    return {plain->texture, tint, part};
}

SDL_FRect SvgCache::PartOf(const Entry& entry) {
    auto w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    return {static_cast<float>(entry.content.x) / w, static_cast<float>(entry.content.y) / h,
            static_cast<float>(entry.content.w) / w, static_cast<float>(entry.content.h) / h};
}

}  // namespace engine
