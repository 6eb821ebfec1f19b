#pragma once
// A RenderContext drawing with SDL's software renderer into a surface, so tests can draw
// headless and read pixels back. SVGs are rasterized at the asked size, once per size.
// Declare it before the world that draws with it: texts free their textures when destroyed.

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <tuple>

#include "engine/render/render_context.hpp"

namespace testing_support {

class SoftwareRenderContext : public engine::RenderContext {
public:
    explicit SoftwareRenderContext(engine::Size size = {1280, 720})
        : size_(size),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~SoftwareRenderContext() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareRenderContext(const SoftwareRenderContext&) = delete;
    SoftwareRenderContext& operator=(const SoftwareRenderContext&) = delete;

    SDL_Renderer* sdl() override { return renderer_; }
    engine::Size outputSize() const override { return size_; }
    const engine::Camera* camera() const override { return nullptr; }
    SDL_Texture* SvgTexture(const engine::SvgAsset& svg, int width, int height) override {
        auto key = std::make_tuple(&svg, width, height);
        if (auto it = svgs_.find(key); it != svgs_.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(svg.text.data(), static_cast<int>(svg.text.size()));
        SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        SDL_Texture* texture = raster ? SDL_CreateTextureFromSurface(renderer_, raster) : nullptr;
        SDL_FreeSurface(raster);
        return svgs_[key] = texture;
    }

    void Clear(SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }
    // The pixel at (x, y), origin top left.
    SDL_Color Pixel(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    engine::Size size_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::map<std::tuple<const engine::SvgAsset*, int, int>, SDL_Texture*> svgs_;
};

}  // namespace testing_support
