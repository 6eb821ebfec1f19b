#include "engine/render/svg_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

namespace {
constexpr double kStepsPerOctave = 4;
// Below this many pixels every size is its own step: such textures cost next to nothing.
constexpr int kSmallestStep = 8;
}  // namespace

SvgCache::~SvgCache() {
    for (auto& [svg, art] : arts_)
        for (Entry& e : art.entries)
            if (e.texture) SDL_DestroyTexture(e.texture);
}

SvgCache::SvgCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // The software renderer samples the nearest pixel anyway, and rotates smoothly only at a
    // third of the speed.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    scaleMode_ = (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

int SvgCache::StepSize(int pixels) {
    if (pixels <= kSmallestStep) return std::max(pixels, 1);
    double step = std::ceil(std::log2(static_cast<double>(pixels)) * kStepsPerOctave - 1e-9);
    return static_cast<int>(std::ceil(std::exp2(step / kStepsPerOctave) - 1e-6));
}

SDL_Surface* SvgCache::Rasterize(const SvgAsset& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.text.data(), static_cast<int>(svg.text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    return surface;
}

void SvgCache::BeginFrame() {
    ++frame_;
    budget_ = RasterizationsPerFrame;
    std::swap(missedLastFrame_, missedThisFrame_);
    missedThisFrame_.clear();
    for (auto& [svg, art] : arts_) {
        std::erase_if(art.entries, [&](const Entry& e) {
            bool stale = frame_ - e.lastUsed > UnusedFramesKept;
            if (stale && e.texture) SDL_DestroyTexture(e.texture);
            return stale;
        });
    }
}

int SvgCache::textureCount() const {
    int n = 0;
    for (auto& [svg, art] : arts_)
        n += static_cast<int>(art.entries.size());
    return n;
}

SvgCache::Entry* SvgCache::Find(Art& art, int width, int height) {
    for (Entry& e : art.entries)
        if (e.width == width && e.height == height) return &e;
    return nullptr;
}

SvgCache::Entry* SvgCache::Nearest(Art& art, int width, int height) {
    Entry* best = nullptr;
    double bestDistance = 0;
    for (Entry& e : art.entries) {
        double d = std::abs(std::log(static_cast<double>(e.width) / width)) +
                   std::abs(std::log(static_cast<double>(e.height) / height));
        if (!best || d < bestDistance) best = &e, bestDistance = d;
    }
    return best;
}

SvgCache::Entry* SvgCache::Add(Art& art, const SvgAsset& svg, int width, int height) {
    --budget_;
    SDL_Surface* surface = Rasterize(svg, width, height);
    SDL_Texture* texture = surface ? CreateTextureFrom(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, scaleMode_);
    } else {
        // Kept as an empty entry, so that the failure is reported once.
        Log::Error("Could not rasterize " + svg.path + " at " + std::to_string(width) + "x" +
                   std::to_string(height) + ": " + SDL_GetError());
    }
    art.entries.push_back({width, height, texture, frame_});
    return &art.entries.back();
}

SDL_Texture* SvgCache::Use(Entry& entry) {
    entry.lastUsed = frame_;
    return entry.texture;
}

SDL_Texture* SvgCache::Get(const SvgAsset& svg, int width, int height) {
    width = std::clamp(width, 1, MaxPixels);
    height = std::clamp(height, 1, MaxPixels);
    Art& art = arts_[&svg];
    if (art.path != svg.path) {  // a new asset at the address of a released one
        for (Entry& e : art.entries)
            if (e.texture) SDL_DestroyTexture(e.texture);
        art = {svg.path, {}};
    }
    if (Entry* exact = Find(art, width, height)) return Use(*exact);

    Request request{&svg, width, height};
    bool steady = missedLastFrame_.contains(request);
    missedThisFrame_.insert(request);
    if (art.entries.empty() || (steady && budget_ > 0))
        if (Entry* e = Add(art, svg, width, height)) return Use(*e);

    int stepWidth = StepSize(width), stepHeight = StepSize(height);
    if (Entry* step = Find(art, stepWidth, stepHeight)) return Use(*step);
    if (budget_ > 0)
        if (Entry* e = Add(art, svg, stepWidth, stepHeight)) return Use(*e);
    Entry* nearest = Nearest(art, width, height);
    return nearest ? Use(*nearest) : nullptr;
}

}  // namespace engine
