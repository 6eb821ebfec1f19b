#pragma once
// A graphic filling its rectangle with SVG artwork, or with its colour alone when it has
// none. Frame-animated art is an ordered list of SVGs of which the frame index picks one
// (digits); without frames it shows its single SVG. PreserveAspect fits the artwork inside the rectangle,
// centred, at its own aspect. A sliced image keeps the borders of its artwork (Slice, in SVG units, drawn
// SliceScale canvas units per SVG unit) at their size and stretches only the parts between them, so one panel
// serves any size.

#include <vector>

#include "engine/render/svg_asset.hpp"
#include "engine/ui/graphic.hpp"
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
    void DrawSliced(UiDrawContext& context, const SvgAsset& art, const Rect& area);
};

}  // namespace engine
