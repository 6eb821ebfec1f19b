#pragma once
// The highlight of the widget with the keyboard's focus: a gold ring with a soft glow just
// outside the widget's rectangle, round at its ends (a circle around a round button, a pill
// around a slider), gently breathing. Its canvas draws it over its graphics. The ring is
// rasterized at its pixel size and again only when that size changes.

#include <string>

#include "engine/render/owned_texture.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class UiDrawContext;

class FocusRing {
public:
    // Canvas units: from the widget's edge to the ring, the ring's width, and how far its glow
    // reaches beyond the ring.
    static constexpr float Gap = 5;
    static constexpr float Width = 5;
    static constexpr float Glow = 8;
    // Seconds of real time for one breath, and the share of the ring's opacity it takes.
    static constexpr double BreathSeconds = 1.4;
    static constexpr float BreathDepth = 0.2f;

    // Draws the ring around the widget's rectangle (screen pixels) at that real time.
    void Draw(UiDrawContext& context, const Rect& widget, double realTime);

    // How far the artwork reaches beyond the widget on each side, in canvas units.
    static constexpr float Reach = Gap + Width + Glow;

private:
    // The ring's artwork of that size in pixels, pixelsPerUnit pixels a canvas unit.
    static std::string Artwork(int width, int height, float pixelsPerUnit);

    struct Key {
        int width = 0, height = 0;
        float pixelsPerUnit = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    OwnedTexture texture_;
};

}  // namespace engine
