/*
 * Draws a line through a cached texture where that is possible. Draw measures the mesh, Bake
 * prepares its colours, IsDrawn compares the result with the last drawn shape, and Redraw fills
 * the texture when they differ. Bake has to come first because the other two read baked_. When a
 * step fails, the mesh draws its own triangles.
 */
#include "engine/render/line_raster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/quad_drawing.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

namespace {
// How far a vertex may have moved against the others, in pixels, for the texture to serve.
constexpr float kSameShape = 0.01f;

// Rounds to nearest, and alpha 255 leaves the value unchanged: 200 at alpha 128 gives 100.
Uint8 Times(Uint8 value, Uint8 alpha) {
    return static_cast<Uint8>((value * alpha + 127) / 255);
}
}  // namespace

bool LineRaster::Bake(const LineMesh& mesh, SDL_BlendMode blend, Uint8& copyAlpha) {
    const std::vector<SDL_Vertex>& vertices = mesh.vertices();
    baked_.assign(vertices.begin(), vertices.end());
    copyAlpha = 255;
    if (blend == SDL_BLENDMODE_ADD) {
        for (SDL_Vertex& v : baked_)
            v.color = {Times(v.color.r, v.color.a), Times(v.color.g, v.color.a), Times(v.color.b, v.color.a),
                       255};
        return true;
    }
    if (blend != SDL_BLENDMODE_BLEND) return false;
    copyAlpha = vertices[0].color.a;
    for (SDL_Vertex& v : baked_) {
        // Leaves baked_ partly changed, which does no harm: Draw falls back to the mesh, and the
        // next Bake refills it.
        if (v.color.a != copyAlpha) return false;
        v.color.a = 255;
    }
    return true;
}

bool LineRaster::IsDrawn(Vec2 corner) const {
    // An emptied drawn_ cannot match, because Draw has already returned for a mesh without
    // vertices.
    if (baked_.size() != drawn_.size()) return false;
    for (size_t i = 0; i < baked_.size(); ++i) {
        const SDL_Vertex &now = baked_[i], &then = drawn_[i];
        if (std::abs(now.position.x - corner.x - then.position.x) > kSameShape ||
            std::abs(now.position.y - corner.y - then.position.y) > kSameShape ||
            !SameColor(now.color, then.color))
            return false;
    }
    return true;
}

bool LineRaster::Redraw(SDL_Renderer* renderer, const LineMesh& mesh, Vec2 corner, int width, int height) {
    if (!canvas_.get() || canvas_.renderer() != renderer || width > canvasWidth_ || height > canvasHeight_) {
        canvas_.Reset(renderer, SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, width, height));
        canvasWidth_ = width;
        canvasHeight_ = height;
        if (!canvas_.get()) return false;
    }
    // A corner at x = 10.7 gives pixel 10 and fraction 0.7. Shifting by whole pixels keeps the
    // line's subpixel position in the texture.
    Vec2 pixel{std::floor(corner.x), std::floor(corner.y)};
    drawnFraction_ = corner - pixel;
    // Copied before baked_ is shifted, as the two are moved by different offsets.
    drawn_ = baked_;
    for (SDL_Vertex& v : baked_) {  // into the texture's frame
        v.position.x -= pixel.x;
        v.position.y -= pixel.y;
    }
    for (SDL_Vertex& v : drawn_) {
        v.position.x -= corner.x;
        v.position.y -= corner.y;
    }

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, canvas_.get()) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, baked_.data(), static_cast<int>(baked_.size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    // Taken while canvas_ is still the render target; the previous target comes back afterwards.
    texture_.Reset(renderer, CopyOfTarget(renderer, width, height));
    textureWidth_ = width;
    textureHeight_ = height;
    SDL_SetRenderTarget(renderer, previous);
    ++redraws_;
    return texture_.get() != nullptr;
}

void LineRaster::Draw(SDL_Renderer* renderer, const LineMesh& mesh, SDL_BlendMode blend, Size output,
                      SoftwareCompositor* compositor) {
    const std::vector<SDL_Vertex>& vertices = mesh.vertices();
    if (vertices.empty()) return;
    Vec2 low{vertices[0].position.x, vertices[0].position.y}, high = low;
    for (const SDL_Vertex& v : vertices) {
        low = glm::min(low, Vec2{v.position.x, v.position.y});
        high = glm::max(high, Vec2{v.position.x, v.position.y});
    }
    // Measured from the pixel holding the left edge: 10.7 to 20.2 needs ceil(10.2) + 1 = 12.
    int width = static_cast<int>(std::ceil(high.x - std::floor(low.x))) + 1;
    int height = static_cast<int>(std::ceil(high.y - std::floor(low.y))) + 1;
    Uint8 copyAlpha = 255;
    bool cached = width <= output.width && height <= output.height && compositor &&
                  Bake(mesh, blend, copyAlpha) &&
                  (IsDrawn(low) || Redraw(renderer, mesh, low, width, height));
    if (!cached) {
        // Redraw may have recorded the shape before failing, so forget it, or the next frame would
        // copy a texture that does not hold it.
        drawn_.clear();
        mesh.Draw(renderer, blend);
        return;
    }
    SDL_SetTextureBlendMode(texture_.get(), blend);
    SDL_SetTextureAlphaMod(texture_.get(), copyAlpha);
    // After a pan the same shape can measure a pixel wider than its texture: 10 to 20 gives 11,
    // 10.7 to 20.7 gives 12.
    SDL_Rect source{0, 0, std::min(width, textureWidth_), std::min(height, textureHeight_)};
    // With fraction 0.7, a line now starting at 13.9 is copied to round(13.2) = 13.
    SDL_Rect target{static_cast<int>(std::lround(low.x - drawnFraction_.x)),
                    static_cast<int>(std::lround(low.y - drawnFraction_.y)), source.w, source.h};
    CopyUnscaled(renderer, compositor, texture_.get(), &source, target);
}

}  // namespace engine
