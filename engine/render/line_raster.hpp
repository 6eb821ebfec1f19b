#pragma once
// A line's triangles drawn once into a texture and copied from it for as long as the line
// keeps its shape and colours on screen. The software renderer fills triangles slowly (and
// blends each one through a temporary surface) but copies textures quickly: walls and
// glows, which stay put while the camera pans, cost one copy a frame. A new zoom, new points
// or new colours draw the texture again; a new alpha of a line of one alpha only changes the
// copy. Accelerated renderers, lines larger than the output and blended lines whose alpha
// varies along them draw the triangles directly.

#include <SDL.h>

#include <vector>

#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/line_mesh.hpp"
#include "engine/render/owned_texture.hpp"
#include "engine/render/software_compositor.hpp"

namespace engine {

class LineRaster {
public:
    // `compositor`: the software renderer's (only there the texture pays); null for an
    // accelerated renderer.
    void Draw(SDL_Renderer* renderer, const LineMesh& mesh, SDL_BlendMode blend, Size output,
              SoftwareCompositor* compositor);
    // How often the texture was drawn.
    int redraws() const { return redraws_; }

private:
    // The mesh as it goes into the texture, in `baked_`, and the alpha to copy it with; false
    // when it cannot go through a texture. The software fill writes colour times alpha, so
    // the texture is filled opaque: a blended line's one alpha comes with the copy, an
    // additive line's alpha is multiplied into its colours.
    bool Bake(const LineMesh& mesh, SDL_BlendMode blend, Uint8& copyAlpha);
    // Whether the baked mesh, moved so that its bounds start at `corner`, is the one drawn.
    bool IsDrawn(Vec2 corner) const;
    bool Redraw(SDL_Renderer* renderer, const LineMesh& mesh, Vec2 corner, int width, int height);

    OwnedTexture canvas_;  // the target filled, kept while large enough
    int canvasWidth_ = 0, canvasHeight_ = 0;
    OwnedTexture texture_;  // a streaming copy of the filled part, for the compositor
    int textureWidth_ = 0, textureHeight_ = 0;
    std::vector<SDL_Vertex> baked_;
    // The drawn vertices, relative to the top left of their bounds.
    std::vector<SDL_Vertex> drawn_;
    // Where the drawn bounds' top left fell within its pixel: the texture's pixel (0, 0) lies
    // this far before it.
    Vec2 drawnFraction_{0, 0};
    int redraws_ = 0;
};

}  // namespace engine
