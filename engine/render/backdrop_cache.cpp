/*
 * Serves a camera's backdrop from a kept texture where it can, and decides frame by frame when
 * that texture must be drawn again. Draw first condenses the layer's look into one number, then
 * tracks how long the scale has held, and then uses PlaceFor and Covers to see whether the texture
 * still fits the view. Build redraws it through the caller's callback and records the corner and
 * mapping that later placements are measured from.
 */
#include "engine/render/backdrop_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/look.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {
// Pixels a change of scale may move the far side of the output by and still count as none.
constexpr float kScaleTolerance = 0.33f;

// Compares only the directions of the axes, so a zoom passes while a turn of more than about a
// quarter of a degree fails.
bool Upright(const PixelMapping& a, const PixelMapping& b) {
    return glm::dot(glm::normalize(a.xAxis), glm::normalize(b.xAxis)) > 0.99999f &&
           glm::dot(glm::normalize(a.yAxis), glm::normalize(b.yAxis)) > 0.99999f;
}
}  // namespace

BackdropCache::Placement BackdropCache::PlaceFor(const PixelMapping& mapping, Vec2 anchorPixels) const {
    // The texture turns about the layer's anchor with the zoom.
    float stretch = mapping.pixelsPerUnit() / builtMapping_.pixelsPerUnit();
    // The corner keeps its offset from the anchor, scaled by the zoom. Built with the corner at
    // (-128, -128) and the anchor at (640, 360), an anchor now at (600, 360) with stretch 1 puts
    // the corner at (-168, -128).
    return {anchorPixels + stretch * (builtCorner_ - builtAnchor_), stretch};
}

// For an area 1280 pixels wide the texture is 1536 wide, so zooming out below a stretch of about
// 0.83 uncovers a side even within MaxStretch.
bool BackdropCache::Covers(const Placement& p, const SDL_Rect& area) const {
    float width = p.stretch * static_cast<float>(textureWidth_),
          height = p.stretch * static_cast<float>(textureHeight_);
    return p.corner.x <= static_cast<float>(area.x) && p.corner.y <= static_cast<float>(area.y) &&
           p.corner.x + width >= static_cast<float>(area.x + area.w) &&
           p.corner.y + height >= static_cast<float>(area.y + area.h);
}

bool BackdropCache::Draw(SDL_Renderer* renderer, const Color& background, const SDL_Rect& area,
                         const PixelMapping& mapping, std::span<Renderer* const> layer,
                         const DrawLayer& drawLayer) {
    if (layer.empty()) return false;
    Vec3 anchor = layer.front()->transform().position();
    Look look;
    look.Add(background);
    for (int side : {area.x, area.y, area.w, area.h})
        look.Add(side);
    bool describable = true;
    for (const Renderer* r : layer)
        describable = describable && r->AddLook(look, anchor);
    if (!describable) {
        built_ = false;
        return false;
    }
    // A layer that changes in each frame leaves here each time, so no texture is drawn for it only
    // to be thrown away.
    if (look.value() != look_) {
        bool firstLook = look_ == 0;  // drawn at once; a changed look waits a frame
        look_ = look.value();
        built_ = false;
        if (!firstLook) return false;
    }

    float span = static_cast<float>(std::max(area.w, area.h));
    float drift = std::abs(mapping.pixelsPerUnit() / lastMapping_.pixelsPerUnit() - 1);
    // Panning does not reset the count, as only scale and direction are compared. With a span of
    // 1280, a change of scale under about 0.026 percent counts as still.
    stillFrames_ = drift * span < kScaleTolerance && Upright(mapping, lastMapping_) ? stillFrames_ + 1 : 0;
    lastMapping_ = mapping;

    Vec2 anchorPixels = mapping.ToPixels(anchor);
    bool rebuild = !built_ || texture_.renderer() != renderer || !Upright(mapping, builtMapping_);
    Placement placement{};
    if (!rebuild) {
        placement = PlaceFor(mapping, anchorPixels);
        bool stretched = std::abs(placement.stretch - 1) * span >= kScaleTolerance;
        rebuild = std::abs(placement.stretch - 1) > MaxStretch || !Covers(placement, area);
        if (!rebuild && stillFrames_ >= SteadyFrames && (!builtSettled_ || stretched)) {
            // Held still: draw directly until the art is at its best, then keep that.
            Fill(renderer, background, &area);
            if (!drawLayer(mapping, area)) return true;
            // The exact art goes into the texture as well. If it is exact there too, Build marks
            // the texture settled, which keeps this branch from running again until the scale
            // moves.
            rebuild = true;
        }
    }
    if (rebuild) {
        if (!Build(renderer, background, area, mapping, drawLayer)) return false;
        builtAnchor_ = anchorPixels;
        placement = {builtCorner_, 1};
    }
    Vec2 size{placement.stretch * static_cast<float>(textureWidth_),
              placement.stretch * static_cast<float>(textureHeight_)};
    // Near stretch 1 the texture is copied at its own size onto whole pixels, so nothing is
    // resampled.
    if (std::abs(placement.stretch - 1) * span < kScaleTolerance) {
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_Rect target{static_cast<int>(std::lround(placement.corner.x)),
                        static_cast<int>(std::lround(placement.corner.y)), textureWidth_, textureHeight_};
        SDL_RenderCopy(renderer, texture_.get(), nullptr, &target);
    } else {
        PixelQuad quad{placement.corner + size / 2.0f, {size.x, 0}, {0, -size.y}};
        DrawTexture(renderer, nullptr, texture_.get(), quad, Color::White(), SDL_BLENDMODE_NONE);
    }
    return true;
}

void BackdropCache::Fill(SDL_Renderer* renderer, const Color& background, const SDL_Rect* area) {
    SDL_Color c = ToSdlColor(background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    if (area)
        SDL_RenderFillRect(renderer, area);
    else
        SDL_RenderClear(renderer);
}

bool BackdropCache::Build(SDL_Renderer* renderer, const Color& background, const SDL_Rect& area,
                          const PixelMapping& mapping, const DrawLayer& drawLayer) {
    int width = area.w + 2 * Margin, height = area.h + 2 * Margin;
    if (!texture_.get() || texture_.renderer() != renderer || width != textureWidth_ ||
        height != textureHeight_) {
        // The window's own layout, so that the copy is a plain one.
        texture_.Reset(renderer, SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                                   width, height));
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // Cleared before the texture is touched, so that a failure below cannot leave an old build
    // looking valid.
    built_ = false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (!texture_.get() || SDL_SetRenderTarget(renderer, texture_.get()) != 0) return false;
    Fill(renderer, background, nullptr);
    builtCorner_ = {static_cast<float>(area.x - Margin), static_cast<float>(area.y - Margin)};
    PixelMapping shifted = mapping;
    // Moves from the output's frame to the texture's: with the corner at (-128, -128), output
    // pixel (100, 50) lands on (228, 178).
    shifted.origin -= builtCorner_;
    bool exact = drawLayer(shifted, {0, 0, width, height});
    SDL_SetRenderTarget(renderer, previous);
    built_ = true;
    builtSettled_ = exact && stillFrames_ >= SteadyFrames;
    builtMapping_ = mapping;
    ++builds_;
    return true;
}

}  // namespace engine
