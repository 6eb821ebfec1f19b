/*
 * Loads sprite art through the asset store. A path ending in ".svg" resolves to an SvgAsset, and
 * any other path to an image decoded by SDL_image into a surface that the ImageAsset owns.
 */
#include "engine/render/image_asset.hpp"

#include <SDL_image.h>

#include "engine/assets/assets.hpp"
#include "engine/json/content_error.hpp"

namespace engine {

ImageAsset::~ImageAsset() {
    SDL_FreeSurface(surface);
}

std::shared_ptr<const ImageAsset> ImageAsset::Load(Assets& assets, const std::string& path) {
    auto image = std::make_shared<ImageAsset>();
    image->path = path;
    image->surface = IMG_Load(assets.FullPath(path).c_str());
    // Throwing here still runs the destructor, and SDL_FreeSurface accepts null.
    if (!image->surface) throw ContentError(path, "", std::string("not a readable image: ") + IMG_GetError());
    return image;
}

std::shared_ptr<const SpriteAsset> SpriteAsset::Load(Assets& assets, const std::string& path) {
    auto sprite = std::make_shared<SpriteAsset>();
    sprite->path = path;
    // The test is case-sensitive: "a.SVG" goes to SDL_image.
    if (path.ends_with(".svg")) {
        sprite->svg = assets.Load<SvgAsset>(path);
        sprite->width = sprite->svg->width;
        sprite->height = sprite->svg->height;
    } else {
        sprite->image = assets.Load<ImageAsset>(path);
        sprite->width = static_cast<float>(sprite->image->surface->w);
        sprite->height = static_cast<float>(sprite->image->surface->h);
    }
    return sprite;
}

}  // namespace engine
