#pragma once
// The display of a real window: the desktop's native size, the output's size in pixels (the
// drawable, larger than the window on a high-density screen), resolution and full-screen
// changes. Full screen covers the whole screen the window is on; a window is fitted to the
// usable area of its screen and centred there. Headless, the output keeps its size and mode
// changes are only recorded, so runs stay comparable.

#include <SDL.h>

#include "engine/platform/platform.hpp"

namespace engine {

class WindowDisplay : public Display {
public:
    WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, bool headless);

    Size nativeSize() const override;
    Size size() const override;
    bool fullscreen() const override;
    float pixelsPerPoint() const override;
    void SetResolution(int width, int height, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;

private:
    void ShowFullscreen();
    // Out of full screen, at that size in points as far as the screen allows.
    void ShowWindowed(Size size);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool headless_;
    Size windowed_;  // the window's size in points out of full screen
};

}  // namespace engine
