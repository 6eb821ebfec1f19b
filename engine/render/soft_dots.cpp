/*
 * Builds the soft round dots and keeps them in two caches: white ones in a vector indexed by
 * diameter, and coloured ones in a map keyed by blend mode, diameter and quantized colour. Tinted
 * answers from the second cache when it can, and otherwise returns the white dot with the tint
 * left for drawing. BeginFrame has to run once per frame, as it refills the baking budget and ages
 * out baked dots. The caches own their textures, so the renderer must outlive this object.
 */
#include "engine/render/soft_dots.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/quad_drawing.hpp"
#include "engine/render/software_renderer.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

namespace {
// Bits kept of each colour channel, and of alpha, in a baked dot.
constexpr int kColorBits = 5;
constexpr int kAlphaBits = 6;

// Keeps the top bits: with 5 bits, 200 becomes 200 >> 3 = 25, so eight neighbouring values share a
// level.
std::uint32_t Quantize(Uint8 value, int bits) {
    return static_cast<std::uint32_t>(value) >> (8 - bits);
}

// Spreads a level back over 0..255, rounded to nearest, so that the top level is a full 255, which
// a plain shift back would miss. With 5 bits, level 25 gives (6375 + 15) / 31 = 206.
Uint8 Expand(std::uint32_t level, int bits) {
    std::uint32_t top = (1u << bits) - 1;
    return static_cast<Uint8>((level * 255 + top / 2) / top);
}

SDL_Texture* MakeDot(SDL_Renderer* renderer, int diameter, SDL_Color color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < diameter; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < diameter; ++x) {
            // Pixel centres mapped to -1..1, which keeps the dot symmetrical: at diameter 4 they
            // fall on -0.75, -0.25, 0.25 and 0.75.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(diameter) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(diameter) * 2 - 1;
            // The clamp makes the corners outside the disc transparent and keeps a negative value
            // from the square root.
            float falloff = std::max(0.0f, 1 - (dx * dx + dy * dy));
            // Tiny dots stay solid in the middle so that they still show.
            float alpha = diameter <= 3 ? std::sqrt(falloff) : falloff * falloff;
            row[x] = SDL_MapRGBA(surface->format, color.r, color.g, color.b,
                                 static_cast<Uint8>(std::lround(alpha * static_cast<float>(color.a))));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = CreateTextureFrom(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

SoftDots::SoftDots(SDL_Renderer* renderer) : renderer_(renderer), bakes_(IsSoftwareRenderer(renderer)) {}

SoftDots::~SoftDots() {
    for (SDL_Texture* t : white_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, baked] : baked_)
        if (baked.texture) SDL_DestroyTexture(baked.texture);
}

void SoftDots::BeginFrame() {
    ++frame_;
    budget_ = BakesPerFrame;
    // Sweeps only every UnusedFramesKept frames, so a dot is freed 121 to 240 frames after its
    // last use, depending on where that falls between sweeps.
    if (frame_ % UnusedFramesKept != 0) return;
    std::erase_if(baked_, [&](const auto& entry) {
        bool stale = frame_ - entry.second.lastUsed > UnusedFramesKept;
        if (stale && entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return stale;
    });
}

SDL_Texture* SoftDots::White(int diameter) {
    diameter = std::clamp(diameter, 1, LargestDiameter);
    // Slot diameter - 1 holds the dot. Null marks one not made yet, or one that failed and is
    // tried again at the next call.
    if (white_.size() < static_cast<size_t>(diameter)) white_.resize(static_cast<size_t>(diameter), nullptr);
    SDL_Texture*& texture = white_[static_cast<size_t>(diameter - 1)];
    if (!texture) texture = MakeDot(renderer_, diameter, kOpaqueWhite);
    return texture;
}

TintedTexture SoftDots::Tinted(int diameter, const Color& color, SDL_BlendMode blend) {
    SDL_Color c = ToSdlColor(color);
    if (!bakes_ || SameColor(c, kOpaqueWhite) || diameter > LargestBaked) return {White(diameter), color};
    diameter = std::max(diameter, 1);
    std::uint32_t r = Quantize(c.r, kColorBits), g = Quantize(c.g, kColorBits), b = Quantize(c.b, kColorBits),
                  a = Quantize(c.a, kAlphaBits);
    // Blend modes are single bits up to 8, baked diameters below 64.
    static_assert(LargestBaked < 64);
    // With 6 alpha bits and three times 5 colour bits, the diameter starts at bit 21 and the blend
    // mode at bit 28. Changing the bit counts moves the diameter up towards the blend mode, so
    // check that they still don't overlap.
    std::uint32_t key = static_cast<std::uint32_t>(blend) << 28 |
                        static_cast<std::uint32_t>(diameter) << (3 * kColorBits + kAlphaBits) |
                        r << (2 * kColorBits + kAlphaBits) | g << (kColorBits + kAlphaBits) |
                        b << kAlphaBits | a;
    auto it = baked_.find(key);
    if (it == baked_.end()) {
        // Past the budget the dot is drawn tinted for now and can be baked in a later frame, which
        // spreads the cost of a burst of new colours.
        if (budget_ <= 0) return {White(diameter), color};
        --budget_;
        SDL_Color baked{Expand(r, kColorBits), Expand(g, kColorBits), Expand(b, kColorBits),
                        Expand(a, kAlphaBits)};
        // Baked from the quantized colour, not the one asked for, so the texture doesn't depend on
        // which of the colours sharing the key came first. A failed bake is stored as null and so
        // isn't retried while it stays in the map.
        it = baked_.emplace(key, Baked{MakeDot(renderer_, diameter, baked), frame_}).first;
    }
    it->second.lastUsed = frame_;
    if (!it->second.texture) return {White(diameter), color};
    return {it->second.texture, Color::White()};
}

}  // namespace engine
