#pragma once
// A texture a component made on the presentation's renderer and frees when it makes another or
// is destroyed. A texture of a renderer that has since been replaced went with it.

#include <SDL.h>

namespace engine {

class OwnedTexture {
public:
    OwnedTexture() = default;
    ~OwnedTexture() { Reset(renderer_, nullptr); }
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    SDL_Texture* get() const { return texture_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void Reset(SDL_Renderer* renderer, SDL_Texture* texture) {
        if (texture_ && renderer == renderer_) SDL_DestroyTexture(texture_);
        renderer_ = renderer;
        texture_ = texture;
    }

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace engine
