#pragma once
// The main loop. It owns the World, applies platform and scripted input, advances the clocks
// (fixed frame times when headless, so runs repeat exactly), runs the frame phases in the
// order documented in world.hpp, renders through the installed Presentation, writes the
// requested screenshots and stops at the requested frame or time.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/log/trace.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/input_mapping.hpp"
#include "engine/runtime/options.hpp"

union SDL_Event;

namespace engine {

// Window, rendering and audio, installed by the presentation layer. Without one the game
// runs with no output at all.
class Presentation {
public:
    virtual ~Presentation() = default;
    // Opens the window (or the headless surface) and audio; false ends the run.
    virtual bool Open(World& /*world*/, const RuntimeOptions& /*options*/) { return true; }
    virtual void HandleEvent(const SDL_Event& /*event*/, World& /*world*/) {}
    // After the frame's input is applied: the user interface may consume presses.
    virtual void ProcessInput(World& /*world*/) {}
    virtual void Render(World& /*world*/) {}
    // Writes the last rendered frame as PNG.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
    // Waits out the rest of the frame in a real window (vsync or the target frame rate).
    virtual void Pace(World& /*world*/) {}
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    World& world() { return world_; }
    Platform& platform() { return platform_; }
    void SetPresentation(std::unique_ptr<Presentation> presentation) {
        presentation_ = std::move(presentation);
    }
    // Runs once, after the first scene's components have been created.
    void SetBootStep(std::function<void(World&)> step) { bootStep_ = std::move(step); }

    // Loads the first scene and runs until quit or the requested limit. Returns the exit code:
    // 0 done, 3 content error, 4 platform failure.
    int Run();
    // One frame of the given real length (tests and tools drive the loop with it).
    void RunFrame(float unscaledDelta);
    // Scripted input for frames driven with RunFrame (Run reads --input itself).
    void SetInputScript(InputScript script) { script_ = std::move(script); }

private:
    void PumpEvents();
    void TakeScreenshots();

    RuntimeOptions options_;
    Platform platform_;
    World world_;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<Trace> trace_;
    std::optional<InputScript> script_;
    InputMapping inputMapping_;
    std::function<void(World&)> bootStep_;
    size_t nextScreenshot_ = 0;
    int logSink_ = 0;
};

}  // namespace engine
