#pragma once
// The presentation of a game on SDL: a resizable, high-density-aware window of 1280 x 720, or
// smaller to fit a smaller screen (the accelerated renderer with vsync where there is one), or
// headless the dummy video driver with the software renderer through the same drawing code.
// Installs the window's Display, draws the world each frame, keeps to the target frame rate,
// writes screenshots, and toggles debug outlines with F3. Its frame renderer makes the first
// rasters of scenes loaded ahead (the scene manager's preloader) while it is open and draws.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/frame_renderer.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

class SdlPresentation : public Presentation {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    explicit SdlPresentation(std::string title) : title_(std::move(title)) {}
    ~SdlPresentation() override;

    bool Open(World& world, const RuntimeOptions& options) override;
    void HandleEvent(const SDL_Event& event, World& world) override;
    void ProcessInput(World& world) override;
    void Draw(World& world) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    void Pace(World& world) override;

    FrameRenderer& frameRenderer() { return *frame_; }
    SDL_Window* window() { return window_; }

private:
    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    World* world_ = nullptr;  // the one opened for, which outlives the presentation
    Platform* platform_ = nullptr;
    World* lastWorld_ = nullptr;
    Uint64 lastFrameDue_ = 0;  // when the last frame was due to end
    bool headless_ = false;
    bool shown_ = false;  // whether a frame was presented (a window shows itself with it)
};

}  // namespace engine
