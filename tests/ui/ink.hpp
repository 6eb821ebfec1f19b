#pragma once
// Where a colour was drawn: the bounds of the pixels close to it within a region of the
// output, how many there are and how many match it exactly.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "render/render_fixture.hpp"

namespace ui_testing {

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, close = 0, exact = 0;
};

inline Ink FindInk(const testing_support::RenderFixture& out, testing_support::Rgb color,
                   SDL_Rect region = {0, 0, testing_support::RenderFixture::Width,
                                      testing_support::RenderFixture::Height}) {
    Ink ink;
    // Anti-aliased edges blend towards the black background: close in hue, not too dark.
    auto close = [](int a, int b) { return std::abs(a - b) <= 100; };
    for (int y = region.y; y < region.y + region.h; ++y)
        for (int x = region.x; x < region.x + region.w; ++x) {
            testing_support::Rgb p = out.Pixel(x, y);
            if (!close(p.r, color.r) || !close(p.g, color.g) || !close(p.b, color.b) || p.r + p.g + p.b < 150)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.close;
            if (p == color) ++ink.exact;
        }
    return ink;
}

}  // namespace ui_testing
