#include "engine/runtime/sdl_presentation.hpp"

#include <SDL_image.h>

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/window_display.hpp"
#include "engine/runtime/window_placement.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

SdlPresentation::~SdlPresentation() {
    if (world_)
        if (auto* scenes = world_->findSystem<SceneManager>()) scenes->SetPreloader(nullptr);
    if (platform_) {
        // The platform outlives the window: leave it a display that only records.
        auto last = std::make_unique<Display>();
        last->SetNativeSize(platform_->display().nativeSize());
        last->SetResolution(platform_->display().size().width, platform_->display().size().height,
                            platform_->display().fullscreen());
        last->SetTargetFrameRate(platform_->display().targetFrameRate());
        platform_->SetDisplay(std::move(last));
    }
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPresentation::Open(World& world, const RuntimeOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No video: ") + SDL_GetError());
        return false;
    }
    // A window shows itself with its first frame: full screen asked for by the settings while
    // the first scene loads is set on a hidden window, with no mode change for the player to
    // wait out (a shown window waits for the window manager's answer).
    Uint32 flags =
        SDL_WINDOW_HIDDEN | (options.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A window fits the screen it opens on; headless the output keeps the default size.
    SDL_Rect placed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth, DefaultHeight};
    if (!options.headless) placed = PlaceWindowOnDisplay({DefaultWidth, DefaultHeight}, 0);
    window_ = SDL_CreateWindow(title_.c_str(), placed.x, placed.y, placed.w, placed.h, flags);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    if (!options.headless)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    // Headless runs draw the same frames every time; a window never waits for a raster.
    frame_ = std::make_unique<FrameRenderer>(
        renderer_, nullptr, options.headless ? Rasterizing::OnSchedule : Rasterizing::WhenReady);
    world_ = &world;
    headless_ = options.headless;
    if (options.render) Scenes(world).SetPreloader(frame_.get());
    platform_ = &world.platform();
    int targetFrameRate = platform_->display().targetFrameRate();
    platform_->SetDisplay(std::make_unique<WindowDisplay>(window_, renderer_, options.headless));
    platform_->display().SetTargetFrameRate(targetFrameRate);
    lastFrameDue_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlPresentation::HandleEvent(const SDL_Event& event, World& /*world*/) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F3)
        frame_->SetDebugDrawing(!frame_->debugDrawing());
}

void SdlPresentation::ProcessInput(World& world) {
    world.system<UiSystem>().ProcessInput();
}

void SdlPresentation::Draw(World& world) {
    lastWorld_ = &world;
    frame_->Draw(world);
}

void SdlPresentation::Present() {
    if (!shown_ && !headless_) SDL_ShowWindow(window_);
    shown_ = true;
    SDL_RenderPresent(renderer_);
}

bool SdlPresentation::SaveScreenshot(const std::string& path) {
    if (!lastWorld_) return false;
    // What was presented may be gone from the back buffer: draw the same frame again.
    frame_->Draw(*lastWorld_);
    Size size = frame_->outputSize();
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB24);
    if (!image) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image->pixels, image->pitch) == 0 &&
        IMG_SavePNG(image, path.c_str()) == 0;
    SDL_FreeSurface(image);
    return ok;
}

void SdlPresentation::Pace(World& /*world*/) {
    int fps = platform_->display().targetFrameRate();
    Uint64 now = SDL_GetPerformanceCounter();
    if (fps <= 0) {
        lastFrameDue_ = now;
        return;
    }
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 period = frequency / static_cast<Uint64>(fps);
    Uint64 due = lastFrameDue_ + period;
    if (now < due) {
        // Sleep the whole milliseconds, then yield the rest away: truncated sleeps alone would
        // run up to a millisecond a frame fast.
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        while (SDL_GetPerformanceCounter() < due)
            SDL_Delay(0);
    }
    // Frames keep their cadence from when each was due; after a stall of more than a frame
    // the cadence starts again from now.
    lastFrameDue_ = now > due + period ? now : due;
}

}  // namespace engine
