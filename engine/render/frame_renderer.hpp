#pragma once
// Draws a World with an SDL renderer. Each frame:
//   1. every enabled camera, in ascending depth, over its rectangle: its background, then the
//      world renderers on the layers it shows, sorted by sorting layer, order, creation;
//      debug outlines on top while debug drawing is on;
//   2. the screen-space renderers (canvases) over all cameras, sorted the same way, with the
//      world renderers nested in them (drawn in their space);
//   3. the cameras' full-screen passes (FullScreenPass), in depth order.
// It is the RenderContext the renderers draw with, and the scene loader's preloader: a scene
// loaded ahead brings first rasters of its art (SvgPreload) for the SVG caches.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/scene_preload.hpp"
#include "engine/core/debug_draw.hpp"
#include "engine/render/backdrop_cache.hpp"
#include "engine/render/line_mesh.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/software_compositor.hpp"
#include "engine/render/svg_cache.hpp"

namespace engine {

class World;
class Renderer;

class FrameRenderer : public RenderContext, public ScenePreloader, private DebugDraw {
public:
    // `output`: the surface a software renderer without a window draws to (see
    // SoftwareCompositor); `rasterizing`: where large SVG art is rasterized (see SvgCache).
    explicit FrameRenderer(SDL_Renderer* renderer, SDL_Surface* output = nullptr,
                           Rasterizing rasterizing = Rasterizing::OnSchedule);
    ~FrameRenderer() override;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Draw(World& world);

    bool debugDrawing() const { return debugDrawing_; }
    void SetDebugDrawing(bool on) { debugDrawing_ = on; }
    const SvgCache& svgCache() const { return trimmedSvgCache_; }
    // How often a camera's backdrop texture was drawn; 0 for a camera without one.
    int backdropBuilds(const Camera& camera) const {
        auto it = backdrops_.find(&camera);
        return it == backdrops_.end() ? 0 : it->second.cache.builds();
    }

    // ScenePreloader
    std::unique_ptr<PreloadStage> NewStage() override;
    void Take(PreloadStage& stage, Assets& assets) override;

    // RenderContext
    SDL_Renderer* sdl() override { return renderer_; }
    SoftwareCompositor* compositor() override { return compositor_.get(); }
    Size outputSize() const override { return output_; }
    SDL_Rect drawArea() const override { return area_; }
    const Camera* camera() const override { return camera_; }
    const PixelMapping& mapping() const override { return mapping_; }
    SDL_Texture* SvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight) override;
    TintedTexture TintedSvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight,
                                   const Color& tint) override {
        return trimmedSvgCache_.GetTinted(svg, pixelWidth, pixelHeight, tint);
    }
    SDL_Texture* ImageTexture(const ImageAsset& image) override;
    TintedTexture SoftDot(int diameter, const Color& color, SDL_BlendMode blend) override {
        return softDots_.Tinted(diameter, color, blend);
    }

private:
    struct Item {
        Renderer* renderer;
        const Renderer* space;  // the screen-space renderer it is nested in, if any
        int layerRank;
        int order;
    };
    void Collect(World& world);
    void DrawCamera(const Camera& camera);
    // The camera's background colour and its Background layer (`layer_`) through the camera's
    // backdrop texture; false when only the colour was drawn (the layer is left to draw).
    bool DrawBackdrop(const Camera& camera);
    void DrawScreenSpace();
    void ApplyFullScreenPasses();
    void SetArea(const SDL_Rect& area);
    SDL_Rect AreaOf(const Camera& camera) const;
    // Whether a camera paints its background over the whole output (no need to clear it).
    bool CoveredByACamera() const;

    // DebugDraw
    void Polyline(std::span<const Vec2> worldPoints, bool closed, const Color& color) override;
    void Circle(Vec2 centre, float radius, const Color& color) override;

    SDL_Renderer* renderer_;
    std::unique_ptr<SoftwareCompositor> compositor_;  // on the software renderer only
    SvgCache svgCache_;         // whole rasters, for the interface's slicing and for particles
    SvgCache trimmedSvgCache_;  // rasters without their transparent borders, for world art
    struct ImageTextureEntry {
        std::string path;
        SDL_Texture* texture;
    };
    std::map<const ImageAsset*, ImageTextureEntry> images_;
    SoftDots softDots_;
    Size output_;
    SDL_Rect area_{};
    const Camera* camera_ = nullptr;
    PixelMapping mapping_;
    bool debugDrawing_ = false;
    const DebugDrawSource* debugSource_ = nullptr;

    std::vector<Camera*> cameras_;
    std::vector<Item> worldItems_, screenItems_;
    std::vector<Item> shown_;       // the world items the camera being drawn shows
    std::vector<Renderer*> layer_;  // those on the Background layer
    struct Backdrop {
        BackdropCache cache;
        long lastFrame = 0;
    };
    std::unordered_map<const Camera*, Backdrop> backdrops_;
    long frame_ = 0;
    LineMesh debugMesh_;
    std::vector<Vec2> debugPixels_;
    std::vector<SDL_Color> debugColors_;
};

}  // namespace engine
