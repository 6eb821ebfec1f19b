#pragma once
// A graphic filling its rectangle with SVG artwork, or with its colour alone when it has
// none. Frame-animated art is an ordered list of SVGs of which the frame index picks one
// (digits); without frames it shows its single SVG. PreserveAspect fits the artwork inside
// the rectangle, centred, at its own aspect. A sliced image keeps the borders of its artwork
// (Slice, in SVG units, drawn SliceScale canvas units per SVG unit) at their size and
// stretches only the parts between them, so one panel serves any size. Art that does not
// come out of the rasterizer as it is drawn (stretched, sliced or tinted) is composed at its
// size and tint once and drawn as it is until they change.

#include <vector>

#include "engine/render/owned_texture.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class Image : public Graphic, public FrameIndexed {
public:
    Svg Art;
    std::vector<Svg> Frames;
    int Frame = 0;
    bool PreserveAspect = false;
    Edges Slice;
    float SliceScale = 1;

    // The art shown now: the frame's entry of the frames (clamped), or the single SVG.
    const Svg& displayed() const;
    int frameIndex() const override { return Frame; }
    void SetFrameIndex(int index) override { Frame = index; }

    void Draw(UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Image>& t) {
        Graphic::Reflect(t);
        t.Field("Art", &Image::Art)
            .Field("Frames", &Image::Frames)
            .Field("Frame", &Image::Frame)
            .Field("PreserveAspect", &Image::PreserveAspect)
            .Field("Slice", &Image::Slice)
            .Field("SliceScale", &Image::SliceScale);
    }

private:
    // The art as a texture of exactly the pixel size in the tint; pixelsPerUnit sizes the sliced
    // borders.
    SDL_Texture* TextureAt(RenderContext& render, const SvgAsset& art, int width, int height,
                           float pixelsPerUnit, SDL_Color tint);

    // What the composed texture was made from.
    struct Composition {
        const SvgAsset* art = nullptr;
        int width = 0, height = 0;
        Edges slice;
        float borderScale = 0;  // output pixels per SVG unit of the borders
        Uint32 argb = 0;
        bool operator==(const Composition&) const = default;
    };
    Composition composition_;
    OwnedTexture composed_;
};

}  // namespace engine
