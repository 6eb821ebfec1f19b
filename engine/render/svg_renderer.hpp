#pragma once
// The vector graphic renderer: draws SVG artwork with a colour tint, rasterized at the size it
// covers on screen. Frame-animated art is an ordered list of SVGs; the frame index picks one
// (digits, candy colours). Without frames it draws its single SVG.

#include <vector>

#include "engine/core/colorable.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/svg_asset.hpp"

namespace engine {

class SvgRenderer : public Renderer, public FrameIndexed {
public:
    Svg Art;
    std::vector<Svg> Frames;
    int Frame = 0;
    // Width and height in world units; a 0 in one of them follows the art's aspect.
    Vec2 Size{1, 1};
    // The point of the art at the object's origin, 0..1 from its bottom left.
    Vec2 Pivot{0.5f, 0.5f};

    // The art drawn now: the frame's entry of Frames (clamped), or Art.
    const Svg& displayed() const;
    // Shows this art (the frames are dropped).
    void SetArt(Svg art);
    int frameIndex() const override { return Frame; }
    void SetFrameIndex(int index) override { Frame = index; }

    void Draw(RenderContext& context) override;
    bool AddLook(Look& look, const Vec3& anchor) const override;

    static void Reflect(TypeBuilder<SvgRenderer>& t) {
        Renderer::Reflect(t);
        t.Field("Art", &SvgRenderer::Art)
            .Field("Frames", &SvgRenderer::Frames)
            .Field("Frame", &SvgRenderer::Frame)
            .Field("Size", &SvgRenderer::Size)
            .Field("Pivot", &SvgRenderer::Pivot);
    }
};

// Fills a 0 in one of the two sides from the art's aspect.
Vec2 SizeKeepingAspect(Vec2 size, float artWidth, float artHeight);

}  // namespace engine
