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

#include "engine/render/render_context.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/render/owned_texture.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class Image : public Graphic, public FrameIndexed {
public:
    Svg svg;
    std::vector<Svg> frames;
    int frame = 0;
    bool preserveAspect = false;
    Edges slice;
    float sliceScale = 1;

    // The art shown now: the frame's entry of the frames (clamped), or the single SVG.
    const Svg& displayed() const;
    int frameIndex() const override { return frame; }
    void SetFrameIndex(int index) override { frame = index; }

    void Draw(UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Image>& t) {
        Graphic::Reflect(t);
        t.Field("Svg", &Image::svg)
            .Field("Frames", &Image::frames)
            .Field("Frame", &Image::frame)
            .Field("PreserveAspect", &Image::preserveAspect)
            .Field("Slice", &Image::slice)
            .Field("SliceScale", &Image::sliceScale);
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
