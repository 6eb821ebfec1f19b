#pragma once
// A graphic filling its rectangle with SVG artwork, or with its colour alone when it has
// none. PreserveAspect fits the artwork inside the rectangle, centred, at its own aspect.

#include "engine/render/svg_asset.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Image : public Graphic {
public:
    Svg svg;
    bool preserveAspect = false;

    void Draw(UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Image>& t) {
        Graphic::Reflect(t);
        t.Field("Svg", &Image::svg).Field("PreserveAspect", &Image::preserveAspect);
    }
};

}  // namespace engine
