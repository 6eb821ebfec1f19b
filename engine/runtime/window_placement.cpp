/*
 * Fits a wanted size into a screen's usable area less the window frame, shrinking it in proportion
 * where needed, and centres it there.
 */
#include "engine/runtime/window_placement.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Rect PlaceWindow(Size wanted, const SDL_Rect& usable, const WindowFrame& frame) {
    // At least 1, so that the clamps below keep a valid range even when the frame is larger than
    // the area.
    int roomWidth = std::max(1, usable.w - frame.left - frame.right);
    int roomHeight = std::max(1, usable.h - frame.top - frame.bottom);
    int width = std::max(1, wanted.width), height = std::max(1, wanted.height);
    if (width > roomWidth || height > roomHeight) {
        // The tighter side decides: 1280 x 720 in a room of 1000 x 700 gives k = 0.78125, hence
        // 1000 x 563.
        double k = std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
        width = std::clamp(static_cast<int>(std::lround(width * k)), 1, roomWidth);
        height = std::clamp(static_cast<int>(std::lround(height * k)), 1, roomHeight);
    }
    return {usable.x + frame.left + (roomWidth - width) / 2, usable.y + frame.top + (roomHeight - height) / 2,
            width, height};
}

SDL_Rect PlaceWindowOnDisplay(Size wanted, int display, const WindowFrame& frame) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        // Without usable bounds SDL is left to centre the window, at the size asked for.
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        return {centred, centred, wanted.width, wanted.height};
    }
    return PlaceWindow(wanted, usable, frame);
}

}  // namespace engine
