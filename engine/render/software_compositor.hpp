#pragma once
// Unscaled texture copies onto a software renderer's output, composed by our own tight loops
// (pixel_compose) instead of SDL 2's software blitters, which blend one pixel at a time
// through several calls and take about five times as long. It serves streaming ARGB8888
// textures (what texture_upload makes for a software renderer) copied onto the output itself
// at a scale of 1; copies into texture targets, scaled or turned copies and other textures
// stay SDL's. SDL's queued drawing is flushed first, so the order of drawing holds.

#include <SDL.h>

namespace engine {

class SoftwareCompositor {
public:
    // `output`: the surface the renderer draws to; null for a window's renderer, whose
    // window surface (new after each resize) is the output.
    explicit SoftwareCompositor(SDL_Renderer* renderer, SDL_Surface* output = nullptr)
        : renderer_(renderer), output_(output) {}

    // Copies the texture's `source` (all of it when null) with its top left at `at`, with the
    // texture's colour and alpha mods and blend mode, as SDL_RenderCopy would; false when the
    // copy is left to SDL (nothing was drawn).
    bool Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_Point at);
    // How many copies it composed (not counting those wholly out of sight).
    long copies() const { return copies_; }

private:
    SDL_Surface* Output() const;
    // The output pixels SDL would draw to after its viewport and clip rectangle, in the
    // viewport's frame; false at an output scale other than 1.
    bool Clip(const SDL_Surface& output, SDL_Rect& viewport, SDL_Rect& clip) const;

    SDL_Renderer* renderer_;
    SDL_Surface* output_;
    long copies_ = 0;
};

// SDL_RenderCopy of `source` (all of the texture when null) to `target` of the same size,
// composed by `compositor` when there is one and it can.
void CopyUnscaled(SDL_Renderer* renderer, SoftwareCompositor* compositor, SDL_Texture* texture,
                  const SDL_Rect* source, const SDL_Rect& target);

}  // namespace engine
