/*
 * Draws one frame of a world: the cameras in turn, then the screen-space items, then the
 * full-screen passes. Collect sorts the live renderers into a world list and a screen list.
 * DrawCamera filters the world list by the camera's layers and lets DrawBackdrop try to serve the
 * leading background items from a cached texture. Renderers are handed this object to draw with,
 * so mapping_ and area_ must be set for them before their Draw is called.
 */
#include "engine/render/frame_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/image_asset.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/software_renderer.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/svg_preload.hpp"
#include "engine/render/texture_upload.hpp"

namespace engine {

namespace {
const int kBackgroundRank = SortingLayers::Rank("Background");
// The raster caches hold this many screens of pixels (the whole rasters serve the interface and
// particles: far fewer and smaller than world art), whatever was drawn in the last frame on top:
// what the camera no longer shows goes first. A raster's longer side is at most the screen's
// (and at least 1024 pixels): art zoomed in further is drawn scaled up.
constexpr long long kWholeRasterScreens = 4;
constexpr long long kTrimmedRasterScreens = 12;
constexpr int kLongestRasterAtLeast = 1024;
// Width of debug outlines, in pixels.
constexpr float kDebugLineHalfWidth = 0.75f;

// The nearest screen-space renderer among the object's parents.
const Renderer* ScreenSpaceOwner(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        for (const Renderer* r : t->gameObject().GetComponents<Renderer>())
            if (r->screenSpace()) return r;
    return nullptr;
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Surface* output, Rasterizing rasterizing)
    : renderer_(renderer),
      compositor_(IsSoftwareRenderer(renderer) ? std::make_unique<SoftwareCompositor>(renderer, output)
                                               : nullptr),
      svgCache_(renderer, SvgCache::MaxCachedPixels, false, rasterizing),
      trimmedSvgCache_(renderer, SvgCache::MaxCachedPixels, true, rasterizing),
      softDots_(renderer) {}

// Must run while the SDL renderer still exists, since SDL frees a renderer's textures along with
// it.
FrameRenderer::~FrameRenderer() {
    for (auto& [image, texture] : images_)
        SDL_DestroyTexture(texture.texture);
}

std::unique_ptr<PreloadStage> FrameRenderer::NewStage() {
    std::set<std::string> drawn;
    svgCache_.ListArtWithTextures(drawn);
    trimmedSvgCache_.ListArtWithTextures(drawn);
    return std::make_unique<SvgPreload>(std::move(drawn));
}

void FrameRenderer::Take(PreloadStage& stage, Assets& assets) {
    // The cast holds only for stages of the kind NewStage makes.
    for (SvgPreload::Preview& p : static_cast<SvgPreload&>(stage).TakePreviews()) {
        // The world's asset of that path (the scene was built with it), which is this one
        // unless the world loaded the file meanwhile.
        const SvgAsset& svg = *assets.Load<SvgAsset>(p.svg->path);
        svgCache_.Offer(svg, p.width, p.height, p.whole);
        trimmedSvgCache_.Offer(svg, p.width, p.height, p.trimmed);
    }
}

SDL_Texture* FrameRenderer::SvgTexture(const SvgAsset& svg, int pixelWidth, int pixelHeight) {
    return svgCache_.Get(svg, pixelWidth, pixelHeight);
}

SDL_Texture* FrameRenderer::ImageTexture(const ImageAsset& image) {
    auto it = images_.find(&image);
    // The key is the asset's address, which a later asset can reuse, so the path must match too.
    // On a mismatch the old texture is destroyed before its entry is overwritten.
    if (it != images_.end() && it->second.path == image.path) return it->second.texture;
    if (it != images_.end()) SDL_DestroyTexture(it->second.texture);
    SDL_Texture* texture = CreateTextureFrom(renderer_, image.surface);
    images_[&image] = {image.path, texture};
    return texture;
}

void FrameRenderer::Collect(World& world) {
    cameras_.clear();
    worldItems_.clear();
    screenItems_.clear();
    for (const auto& object : world.objects()) {
        if (!object->alive() || object->destroying() || !object->initialized() ||
            !object->activeInHierarchy())
            continue;
        for (const auto& component : object->components()) {
            if (!component->alive() || !component->enabled()) continue;
            if (auto* camera = dynamic_cast<Camera*>(component.get())) {
                cameras_.push_back(camera);
            } else if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
                // Items under a screen-space renderer join the screen list and remember that
                // renderer, whose nested mapping DrawScreenSpace uses for them.
                const Renderer* space = renderer->screenSpace() ? nullptr : ScreenSpaceOwner(*object);
                Item item{renderer, space, SortingLayers::Rank(renderer->SortingLayer),
                          renderer->SortingOrder};
                (renderer->screenSpace() || space ? screenItems_ : worldItems_).push_back(item);
            }
        }
    }
    auto byLayerThenOrder = [](const Item& a, const Item& b) {
        return a.layerRank != b.layerRank ? a.layerRank < b.layerRank : a.order < b.order;
    };
    // The sorts are stable, so items with the same layer and order keep the order of the world's
    // objects and do not swap between frames.
    std::stable_sort(worldItems_.begin(), worldItems_.end(), byLayerThenOrder);
    std::stable_sort(screenItems_.begin(), screenItems_.end(), byLayerThenOrder);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](auto* a, auto* b) { return a->Depth < b->Depth; });
    debugSource_ = debugDrawing_ ? world.findSystem<DebugDrawSource>() : nullptr;
}

void FrameRenderer::SetArea(const SDL_Rect& area) {
    area_ = area;
    SDL_RenderSetClipRect(renderer_, &area_);
}

SDL_Rect FrameRenderer::AreaOf(const Camera& camera) const {
    ScreenRect r = camera.pixelRect();
    // Rounds edges, not sizes, so that neighbouring cameras meet without a gap or overlap. On an
    // output 1281 pixels wide, two halves meet at 640.5, which rounds to 641 for both: 641 pixels
    // for the left and 640 for the right.
    int left = static_cast<int>(std::lround(r.x)), right = static_cast<int>(std::lround(r.x + r.width));
    int bottom = static_cast<int>(std::lround(r.y)), top = static_cast<int>(std::lround(r.y + r.height));
    SDL_Rect area{left, output_.height - top, right - left, top - bottom};
    SDL_Rect whole{0, 0, output_.width, output_.height}, clipped{};
    SDL_IntersectRect(&area, &whole, &clipped);
    return clipped;
}

// Tests the cameras singly: two half-screen cameras that together fill the output do not count,
// and the output is cleared beneath them.
bool FrameRenderer::CoveredByACamera() const {
    return std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* camera) {
        SDL_Rect area = AreaOf(*camera);
        return camera->ClearFlags == CameraClear::SolidColor && area.x == 0 && area.y == 0 &&
               area.w == output_.width && area.h == output_.height;
    });
}

void FrameRenderer::Draw(World& world) {
    SDL_GetRendererOutputSize(renderer_, &output_.width, &output_.height);
    long long screen = static_cast<long long>(output_.width) * output_.height;
    int longestSide = std::max({kLongestRasterAtLeast, output_.width, output_.height});
    svgCache_.SetLimits(kWholeRasterScreens * screen, longestSide);
    trimmedSvgCache_.SetLimits(kTrimmedRasterScreens * screen, longestSide);
    ++frame_;
    svgCache_.BeginFrame();
    trimmedSvgCache_.BeginFrame();
    softDots_.BeginFrame();
    Collect(world);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!CoveredByACamera()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (const Camera* camera : cameras_)
        DrawCamera(*camera);
    // Drops the caches of cameras that did not stamp theirs in this frame, such as ones destroyed
    // or disabled. The keys are only compared, so a pointer to a destroyed camera is not followed
    // here.
    std::erase_if(backdrops_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    // The screen-space items come after all cameras and so cover them; the passes come last and
    // also affect these items' pixels.
    DrawScreenSpace();
    ApplyFullScreenPasses();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::DrawCamera(const Camera& camera) {
    SetArea(AreaOf(camera));
    if (area_.w <= 0 || area_.h <= 0) return;
    camera_ = &camera;
    mapping_ = camera.pixelMapping();
    shown_.clear();
    for (const Item& item : worldItems_)
        if (camera.Shows(item.renderer->gameObject().layer())) shown_.push_back(item);
    size_t backdrop = 0;
    // Counting from the front works only because shown_ keeps the sorted order. A shown item
    // ranked below Background would leave the count at 0.
    while (backdrop < shown_.size() && shown_[backdrop].layerRank == kBackgroundRank)
        ++backdrop;
    layer_.clear();
    for (size_t i = 0; i < backdrop; ++i)
        layer_.push_back(shown_[i].renderer);
    // When the cache did not draw the layer, drawing starts at 0 so that the backdrop's own
    // renderers are included.
    size_t first = DrawBackdrop(camera) ? backdrop : 0;
    for (size_t i = first; i < shown_.size(); ++i)
        shown_[i].renderer->Draw(*this);
    if (debugSource_) debugSource_->DrawDebug(*this);
    camera_ = nullptr;
}

bool FrameRenderer::DrawBackdrop(const Camera& camera) {
    // The cached texture is opaque, so copying it for a camera that clears nothing would hide what
    // earlier cameras drew.
    if (camera.ClearFlags != CameraClear::SolidColor) return false;
    if (compositor_) {
        Backdrop& backdrop = backdrops_[&camera];
        backdrop.lastFrame = frame_;
        // The cache may call this twice in a frame, once to draw directly and once to fill its
        // texture, with a different mapping each time.
        auto drawLayer = [&](const PixelMapping& mapping, const SDL_Rect& area) {
            PixelMapping cameraMapping = mapping_;
            SDL_Rect cameraArea = area_;
            mapping_ = mapping;
            area_ = area;
            long inexact = svgCache_.inexactServes() + trimmedSvgCache_.inexactServes();
            for (Renderer* r : layer_)
                r->Draw(*this);
            // The cache holds mapping_ and area_ by reference, so they must be back in place
            // before it reads them again; Build stores its mapping after this call.
            mapping_ = cameraMapping;
            area_ = cameraArea;
            // An unchanged sum means that neither cache counted an inexact raster while this layer
            // was drawn.
            return svgCache_.inexactServes() + trimmedSvgCache_.inexactServes() == inexact;
        };
        if (backdrop.cache.Draw(renderer_, camera.BackgroundColor, area_, mapping_, layer_, drawLayer))
            return true;
    }
    SDL_Color c = ToSdlColor(camera.BackgroundColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &area_);
    return false;
}

void FrameRenderer::DrawScreenSpace() {
    SetArea({0, 0, output_.width, output_.height});
    for (const Item& item : screenItems_) {
        mapping_ = item.space ? item.space->nestedMapping(output_)
                              : PixelMapping::ScreenPixels(static_cast<float>(output_.height));
        item.renderer->Draw(*this);
    }
}

// Passes run in the cameras' depth order, each limited to its camera's area. PreparePass is called
// only on enabled passes, and a null material skips the pass.
void FrameRenderer::ApplyFullScreenPasses() {
    for (const Camera* camera : cameras_)
        for (FullScreenPass* pass : camera->gameObject().GetComponents<FullScreenPass>())
            if (const Material* material = pass->enabled() ? pass->PreparePass() : nullptr) {
                SetArea(AreaOf(*camera));
                material->Apply(renderer_, area_);
            }
}

// Points are taken in the plane z = 0 and mapped to pixels before the mesh is built, so the
// outline keeps its width at any zoom.
void FrameRenderer::Polyline(std::span<const Vec2> worldPoints, bool closed, const Color& color) {
    debugPixels_.clear();
    for (Vec2 p : worldPoints)
        debugPixels_.push_back(mapping_.ToPixels(Vec3(p, 0)));
    debugColors_.assign(debugPixels_.size(), ToSdlColor(color));
    debugMesh_.Build(debugPixels_, debugColors_, kDebugLineHalfWidth, closed);
    debugMesh_.Draw(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::Circle(Vec2 centre, float radius, const Color& color) {
    constexpr int kSides = 32;
    Vec2 points[kSides];
    for (int i = 0; i < kSides; ++i) {
        // Stops one step short of the full turn, as the closed outline joins the last point to the
        // first. Step 8 of 32 is a quarter turn, the point at centre + (0, radius).
        float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
        points[i] = centre + radius * Vec2(std::cos(a), std::sin(a));
    }
    Polyline(points, true, color);
}

}  // namespace engine
