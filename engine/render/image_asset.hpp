#pragma once
// Sprite art: a raster image (PNG and the other formats SDL_image reads) or an SVG, chosen by
// the file's extension. Raster images stay as surfaces; the render backend makes textures.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/svg_asset.hpp"

namespace engine {

class Assets;

struct ImageAsset {
    std::string path;
    SDL_Surface* surface = nullptr;
    ImageAsset() = default;
    ImageAsset(const ImageAsset&) = delete;
    ImageAsset& operator=(const ImageAsset&) = delete;
    ~ImageAsset();
    static std::shared_ptr<const ImageAsset> Load(Assets& assets, const std::string& path);
};

struct SpriteAsset {
    std::string path;
    Svg svg;                                  // set for SVG art
    std::shared_ptr<const ImageAsset> image;  // set for raster art
    float width = 0, height = 0;              // intrinsic size (SVG units or pixels)
    static std::shared_ptr<const SpriteAsset> Load(Assets& assets, const std::string& path);
};

using Sprite = std::shared_ptr<const SpriteAsset>;

}  // namespace engine
