#pragma once
// A graphic showing a string in a font at a size (in canvas units), aligned within its
// rectangle and, with Wrap, broken into lines that fit its width. The text is rasterized in
// its colour at the screen's pixel size once, and again only when the string, the font, the
// size, the width, the alignment or the colour (but for its alpha) change.

#include <SDL.h>

#include <string>

#include "engine/render/owned_texture.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_alignment.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Text : public Graphic, public FontTarget {
public:
    std::string String;
    // Named as its type, so in texts the type is written engine::Font.
    engine::Font Font;
    float FontSize = 32;
    // Canvas units. Glyphs are rasterized at their pixel size: a larger one would be larger
    // than any screen.
    static constexpr float kMaxFontSize = 1000;
    HorizontalAlign Alignment = HorizontalAlign::Center;
    VerticalAlign VerticalAlignment = VerticalAlign::Middle;
    bool Wrap = true;

    void SetText(const std::string& value) { String = value; }
    const engine::Font& font() const override { return Font; }
    void SetFont(engine::Font font) override { Font = std::move(font); }

    void Draw(UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Text>& t) {
        Graphic::Reflect(t);
        t.Field("String", &Text::String)
            .Field("Font", &Text::Font)
            .Field("FontSize", &Text::FontSize, Limits::AboveUpTo(0, kMaxFontSize))
            .Field("Alignment", &Text::Alignment)
            .Field("VerticalAlignment", &Text::VerticalAlignment)
            .Field("Wrap", &Text::Wrap)
            .Operation("SetText", &Text::SetText);
    }

private:
    // What the raster was made from.
    struct RasterKey {
        std::string text;
        const FontAsset* font = nullptr;
        int pixelSize = 0;
        int wrapWidth = 0;
        HorizontalAlign alignment = HorizontalAlign::Center;
        Uint32 rgb = 0;
        bool operator==(const RasterKey&) const = default;
    };
    void Rasterize(RasterKey key, SDL_Renderer* renderer);

    RasterKey key_;
    OwnedTexture texture_;
    Vec2 textureSize_{0, 0};
};

}  // namespace engine
