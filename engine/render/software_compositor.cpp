/*
 * Writes a texture's pixels straight into the output surface when the renderer's state allows it,
 * and leaves the copy to SDL otherwise. CopyUnscaled tries Copy first. Copy checks the texture and
 * the output, trims the rectangle to what shows, then locks both and has ComposePixels blend them.
 * Its false returns all come before a pixel is written, so the SDL fallback never draws twice.
 */
#include "engine/render/software_compositor.hpp"

#include "engine/render/pixel_compose.hpp"

namespace engine {

namespace {
bool Composable(SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_NONE || blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD;
}

// The alpha mask isn't compared, so an output without an alpha channel passes too.
bool ArgbLayout(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Rmask == 0x00ff0000 && format.Gmask == 0x0000ff00 &&
           format.Bmask == 0x000000ff;
}
}  // namespace

SDL_Surface* SoftwareCompositor::Output() const {
    if (output_) return output_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// SDL gives the clip rectangle relative to the viewport, so it is shifted to output pixels to be
// intersected, and the result is shifted back. With a viewport at x 100 and a clip rectangle at x
// 10, the limit is at 110 in the output and returned as 10.
bool SoftwareCompositor::Clip(const SDL_Surface& output, SDL_Rect& viewport, SDL_Rect& clip) const {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect whole{0, 0, output.w, output.h};
    SDL_IntersectRect(&viewport, &whole, &clip);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect set{};
        SDL_RenderGetClipRect(renderer_, &set);
        set.x += viewport.x;
        set.y += viewport.y;
        SDL_Rect within = clip;
        SDL_IntersectRect(&within, &set, &clip);
    }
    clip.x -= viewport.x;  // back into the viewport's frame, where copies are placed
    clip.y -= viewport.y;
    return true;
}

bool SoftwareCompositor::Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_Point at) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // Only streaming textures can be locked for their pixels. With a render target set, drawing
    // goes to that texture and not to the output surface.
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || !Composable(blend) || SDL_GetRenderTarget(renderer_))
        return false;
    SDL_Surface* output = Output();
    SDL_Rect viewport{}, clip{};
    if (!output || !ArgbLayout(*output->format) || !Clip(*output, viewport, clip)) return false;

    SDL_Rect whole{0, 0, width, height}, part = whole;
    // Nothing to copy counts as done: false would only send an empty copy on to SDL.
    if (source && !SDL_IntersectRect(source, &whole, &part)) return true;
    if (source) {  // a source reaching past the texture copies what lies within it, in place
        at.x += part.x - source->x;
        at.y += part.y - source->y;
    }
    SDL_Rect placed{at.x, at.y, part.w, part.h}, shown{};
    if (!SDL_IntersectRect(&placed, &clip, &shown)) return true;

    SDL_Color modulation{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &modulation.r, &modulation.g, &modulation.b);
    SDL_GetTextureAlphaMod(texture, &modulation.a);
    SDL_RenderFlush(renderer_);  // what SDL has queued lies beneath
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // The texture must be unlocked before SDL is left to draw with it.
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    // Skips the texels cut off at the left and top: a copy placed at x -5 with the clip starting
    // at 0 begins at texel 5 of the part.
    int sourceX = part.x + shown.x - placed.x, sourceY = part.y + shown.y - placed.y;
    // Pitches are in bytes, while the pointers below step in 4-byte pixels.
    int sourceStride = pitch / 4, targetStride = output->pitch / 4;
    PixelBlock block{static_cast<const std::uint32_t*>(pixels) + sourceY * sourceStride + sourceX,
                     sourceStride,
                     static_cast<std::uint32_t*>(output->pixels) + (viewport.y + shown.y) * targetStride +
                         viewport.x + shown.x,
                     targetStride,
                     shown.w,
                     shown.h};
    ComposePixels(block, modulation, blend);
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
    SDL_UnlockTexture(texture);
    ++copies_;
    return true;
}

// Copy sees only the target's position, so a target of another size than the source would be
// scaled by SDL but not by the compositor.
void CopyUnscaled(SDL_Renderer* renderer, SoftwareCompositor* compositor, SDL_Texture* texture,
                  const SDL_Rect* source, const SDL_Rect& target) {
    if (compositor && compositor->Copy(texture, source, {target.x, target.y})) return;
    SDL_RenderCopy(renderer, texture, source, &target);
}

}  // namespace engine
