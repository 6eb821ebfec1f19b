/*
 * Renders a test world into a memory surface and reads its pixels back as Rgb values. Draw runs
 * the frame renderer over the world and presents; Pixel then looks into the same surface, so it
 * sees what was last presented. Tests that draw by themselves use sdl() and must present before
 * probing.
 */
#pragma once
// Rendering a test world without a window: a software renderer on a 1280 x 720 surface (the
// display size cameras assume), the frame renderer, and pixel probes in SDL's frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/render/frame_renderer.hpp"
#include "support/test_world.hpp"

namespace testing_support {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
        return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// "#rrggbb" as bytes.
inline Rgb Hex(const char* hex) {
    // Skips the '#', then takes one byte per channel: "#e8463c" becomes 232, 70, 60.
    long v = std::strtol(hex + 1, nullptr, 16);
    return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
}

// The tolerance holds for each channel on its own, not for their sum.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 2) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

class RenderFixture {
public:
    static constexpr int Width = 1280, Height = 720;

    RenderFixture()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          frame(std::make_unique<engine::FrameRenderer>(renderer_, surface_)) {}
    ~RenderFixture() {
        frame.reset();  // its textures go before the renderer
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Draw() {
        frame->Draw(test.world);
        SDL_RenderPresent(renderer_);
    }
    Rgb Pixel(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, hence the division. Row 0 is the top, and
        // x and y must lie inside the surface.
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    SDL_Renderer* sdl() { return renderer_; }

private:
    // Members are initialised in the order they are declared, so the surface, the renderer made on
    // it and the frame renderer that needs both must stay in this order.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;

public:
    TestWorld test;
    std::unique_ptr<engine::FrameRenderer> frame;
};

}  // namespace testing_support
