#include "engine/runtime/window_display.hpp"

namespace engine {

WindowDisplay::WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, bool headless)
    : window_(window), renderer_(renderer), headless_(headless) {
    size_ = size();
}

Size WindowDisplay::nativeSize() const {
    SDL_DisplayMode mode{};
    if (headless_ || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0)
        return Display::nativeSize();
    return {mode.w, mode.h};
}

Size WindowDisplay::size() const {
    Size s;
    SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

bool WindowDisplay::fullscreen() const {
    if (headless_) return fullscreen_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

float WindowDisplay::pixelsPerPoint() const {
    int points = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    return points > 0 ? static_cast<float>(size().width) / static_cast<float>(points) : 1.0f;
}

void WindowDisplay::SetResolution(int width, int height, bool fullscreen) {
    fullscreen_ = fullscreen;
    if (headless_) return;
    if (fullscreen) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowDisplay::SetFullscreen(bool fullscreen) {
    fullscreen_ = fullscreen;
    if (!headless_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
