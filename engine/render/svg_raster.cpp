#include "engine/render/svg_raster.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Crops the surface to its non-transparent bounds when they leave out a tenth or more;
// `content` becomes those bounds within the raster's size.
void TrimToContent(SDL_Surface*& surface, SDL_Rect& content) {
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] >> 24) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return;
    SDL_Rect bounds{left, top, right - left + 1, bottom - top + 1};
    if (static_cast<long long>(bounds.w) * bounds.h * 10 >
        static_cast<long long>(surface->w) * surface->h * 9)
        return;
    SDL_Surface* cropped =
        SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cropped) return;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface, &bounds, cropped, nullptr);
    // The raster may be a pixel larger than asked for: the bounds are kept in its scale.
    float kx = static_cast<float>(content.w) / static_cast<float>(surface->w);
    float ky = static_cast<float>(content.h) / static_cast<float>(surface->h);
    content = {static_cast<int>(std::lround(static_cast<float>(left) * kx)),
               static_cast<int>(std::lround(static_cast<float>(top) * ky)), bounds.w, bounds.h};
    SDL_FreeSurface(surface);
    surface = cropped;
}
}  // namespace

SvgRaster RasterizeSvg(const std::string& text, int width, int height, bool trim) {
    SvgRaster raster{nullptr, {0, 0, width, height}, {}};
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    // Kept in ARGB8888: the layout textures are made in anyway.
    SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(surface);
    if (!argb) {
        raster.error = SDL_GetError();
        return raster;
    }
    if (trim) TrimToContent(argb, raster.content);
    raster.surface = argb;
    return raster;
}

SvgRaster TrimmedCopy(const SvgRaster& raster) {
    SvgRaster copy{raster.surface ? SDL_DuplicateSurface(raster.surface) : nullptr, raster.content,
                   raster.error};
    if (copy.surface) TrimToContent(copy.surface, copy.content);
    return copy;
}

}  // namespace engine
