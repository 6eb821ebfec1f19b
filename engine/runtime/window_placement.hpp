#pragma once
// Where a window goes on a screen: at the size asked for when that fits the screen's usable
// area (less the window manager's frame), otherwise at the largest size of the same shape that
// fits; centred on that area. Plain geometry, apart from the query of a display's area.

#include <SDL.h>

#include "engine/platform/platform.hpp"

namespace engine {

// The thickness of a window manager's frame around a window's drawing area, in points.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The drawing area's position and size, in points.
SDL_Rect PlaceWindow(Size wanted, const SDL_Rect& usable, const WindowFrame& frame = {});

// The same on a display of SDL's (its usable bounds: the desktop less panels and docks).
SDL_Rect PlaceWindowOnDisplay(Size wanted, int display, const WindowFrame& frame = {});

}  // namespace engine
