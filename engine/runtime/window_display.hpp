#pragma once
// The display of a real window: the desktop's native size, the output's size in pixels (the
// drawable, larger than the window on a high-density screen), resolution and full-screen
// changes. Headless, the output keeps its size and mode changes are only recorded, so runs
// stay comparable.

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
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool headless_;
};

}  // namespace engine
