#pragma once
// A graphic filling its rectangle with SVG artwork, or with its colour alone when it has
// none. PreserveAspect fits the artwork inside the rectangle, centred, at its own aspect.
// A sliced image keeps the borders of its artwork (Slice, in SVG units, drawn SliceScale
// canvas units per SVG unit) at their size and stretches only the parts between them, so
// one panel serves any size.

#include "engine/render/svg_asset.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class Image : public Graphic {
public:
    Svg svg;
    bool preserveAspect = false;
    Edges slice;
    float sliceScale = 1;

    void Draw(UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Image>& t) {
        Graphic::Reflect(t);
        t.Field("Svg", &Image::svg)
            .Field("PreserveAspect", &Image::preserveAspect)
            .Field("Slice", &Image::slice)
            .Field("SliceScale", &Image::sliceScale);
    }

private:
    void DrawSliced(UiDrawContext& context, const Rect& area);
};

}  // namespace engine
