#pragma once
// A user-interface overlay drawn over every camera. A root canvas fills the screen: its
// elements are laid out in canvas units, scaled from a reference resolution so that the
// layout looks the same at any size (MatchWidthOrHeight 0 follows the screen's width, 1 its
// height, values between blend the two). A canvas draws the graphics below it depth first in
// child order, so later siblings are drawn over earlier ones; a canvas nested in another
// draws its own part, by its own order. Its colour tints everything it draws. Over its graphics
// it draws the focus ring when the widget with the keyboard's focus is its own.

#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/focus_ring.hpp"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Renderer {
public:
    Vec2 ReferenceResolution{1280, 720};
    float MatchWidthOrHeight = 1;

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(Size screen) const;
    // Screen pixels per canvas unit of the root canvas this one belongs to.
    float scaleFactor() const;
    bool isRoot() const;

    // Sizes and places a root canvas over the screen, then lays out its elements; a nested
    // canvas only lays out its own elements.
    void LayOut(Size screen);
    // The graphics this canvas draws, in drawing order.
    std::vector<Graphic*> Graphics() const;

    void Awake() override;
    void Draw(RenderContext& context) override;
    bool screenSpace() const override { return true; }

    static void Reflect(TypeBuilder<Canvas>& t) {
        Renderer::Reflect(t);
        t.Field("ReferenceResolution", &Canvas::ReferenceResolution, Limits::Positive())
            .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    }

private:
    RectTransform& rect();
    float scale_ = 1;
    FocusRing focusRing_;
};

}  // namespace engine
