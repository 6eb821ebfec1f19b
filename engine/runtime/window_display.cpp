/*
 * Carries mode changes out on an SDL window and reads size and mode back from SDL, so callers see
 * what the window has rather than what was asked for. Headless, a mode change only sets the
 * recorded flag. Entering full screen keeps the window's size in windowed_, and
 * SetFullscreen(false) goes back to it.
 */
#include "engine/runtime/window_display.hpp"

#include "engine/runtime/window_placement.hpp"

namespace engine {

WindowDisplay::WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, bool headless)
    : window_(window), renderer_(renderer), headless_(headless) {
    size_ = size();
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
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

// Drawable pixels over window points: an output 2560 wide in a window of 1280 points gives 2. A
// window of zero width gives 1, which avoids the division.
float WindowDisplay::pixelsPerPoint() const {
    int points = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    return points > 0 ? static_cast<float>(size().width) / static_cast<float>(points) : 1.0f;
}

void WindowDisplay::SetResolution(int width, int height, bool fullscreen) {
    fullscreen_ = fullscreen;
    if (headless_) return;
    if (fullscreen)
        ShowFullscreen();
    else
        ShowWindowed({width, height});
}

void WindowDisplay::SetFullscreen(bool fullscreen) {
    fullscreen_ = fullscreen;
    // Compared with the window's actual mode, so that a repeated request does not move or resize
    // the window.
    if (headless_ || fullscreen == this->fullscreen()) return;
    if (fullscreen)
        ShowFullscreen();
    else
        ShowWindowed(windowed_);
}

void WindowDisplay::ShowFullscreen() {
    if (fullscreen()) return;
    // Read before the window is stretched below; later it would give the screen's size as the one
    // to return to.
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    // Without a window manager the request below changes only SDL's idea of the window, not
    // the window: cover the screen first, so that the picture lands where SDL draws it.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowDisplay::ShowWindowed(Size size) {
    SDL_SetWindowFullscreen(window_, 0);
    WindowFrame frame;
    SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
    SDL_Rect placed = PlaceWindowOnDisplay(size, SDL_GetWindowDisplayIndex(window_), frame);
    SDL_SetWindowSize(window_, placed.w, placed.h);
    SDL_SetWindowPosition(window_, placed.x, placed.y);
    // Keeps the fitted size, which may be smaller than the one asked for.
    windowed_ = {placed.w, placed.h};
}

}  // namespace engine
