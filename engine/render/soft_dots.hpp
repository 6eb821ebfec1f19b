#pragma once
// The built-in particle texture: a white disc fading softly to transparent at its rim, made
// once for each diameter. On the software renderer a tinted copy costs more than a plain one,
// so there a tinted dot is baked with its colour (quantized, so that a few
// hundred textures serve a whole effect) and drawn untinted; dots unused for a while are
// freed. Each blend mode has its own baked dots: SDL re-plans a texture's copies whenever its
// blend mode changes. Accelerated renderers tint for free and always get the white dot.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/types.hpp"
#include "engine/render/tinted_texture.hpp"

namespace engine {

class SoftDots {
public:
    // Dots are made for every diameter up to this; larger ones are drawn scaled from it.
    static constexpr int LargestDiameter = 128;
    // Larger dots are tinted when drawn: baking them would cost more than it saves.
    static constexpr int LargestBaked = 48;
    static constexpr int BakesPerFrame = 256;
    static constexpr unsigned UnusedFramesKept = 120;

    explicit SoftDots(SDL_Renderer* renderer);
    ~SoftDots();
    SoftDots(const SoftDots&) = delete;
    SoftDots& operator=(const SoftDots&) = delete;

    void BeginFrame();
    SDL_Texture* White(int diameter);
    TintedTexture Tinted(int diameter, const Color& color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    int bakedCount() const { return static_cast<int>(baked_.size()); }

private:
    struct Baked {
        SDL_Texture* texture;
        unsigned lastUsed;
    };
    SDL_Renderer* renderer_;
    bool bakes_;
    std::vector<SDL_Texture*> white_;
    std::unordered_map<std::uint32_t, Baked> baked_;
    unsigned frame_ = 0;
    int budget_ = BakesPerFrame;
};

}  // namespace engine
