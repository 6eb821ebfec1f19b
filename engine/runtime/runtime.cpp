/*
 * Runs a game from start-up to exit code. The constructor applies the options that must be in
 * place before anything loads, Run starts SDL, opens the log, trace and presentation, loads the
 * first scene and loops, and RunFrame takes each frame through events, scripted input, the world's
 * update, drawing and screenshots. The presentation is optional and checked before each use. The
 * destructor takes things down in an order that leaves SDL for last.
 */
#include "engine/runtime/runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/assets/assets.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/files/files.hpp"
#include "engine/json/content_error.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {
// Frame time of headless runs unless --fixed-dt says otherwise, in seconds.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// A function-local static, so that the log sink can reach the file without capturing the runtime.
// Until Run opens it, log lines reach only stderr.
std::ofstream& LogFile() {
    static std::ofstream file;
    return file;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (options_.headless) {
        // Dummy drivers: no window, no sound card; rendering stays software and deterministic.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The final 0 keeps a driver already set in the environment. Both must be set before SDL
        // starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    platform_.SetArguments(options_.arguments);
    world_.SetPlatform(&platform_);
    if (!options_.contentDir.empty()) world_.assets().SetRoot(options_.contentDir);
    if (!options_.dataDir.empty()) Files::SetDataFolder(options_.dataDir);
    if (options_.seed) world_.random().Seed(*options_.seed);
    // TakeScreenshots walks the list with an index that only moves forward, so it needs time
    // order; the stable sort keeps shots of equal time in the order given.
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    logSink_ = Log::AddSink([](const LogEntry& e) {
        std::string line = std::string("[") + LogLevelName(e.level) + "] " + e.message +
                           (e.context.empty() ? "" : " (" + e.context + ")");
        std::cerr << line << '\n';
        // Flushed line by line, so that a crash or a kill keeps everything logged before it.
        if (LogFile()) LogFile() << line << std::endl;
    });
}

// The world is cleared while the presentation still exists, and the presentation and controllers
// go before SDL_Quit because they hold SDL resources.
Runtime::~Runtime() {
    Log::RemoveSink(logSink_);
    world_.SetTrace(nullptr);
    world_.Clear();
    presentation_.reset();
    inputMapping_.CloseControllers();
    SDL_Quit();
}

void Runtime::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (presentation_) presentation_->HandleEvent(e, world_);
        if (e.type == SDL_QUIT) platform_.Quit();
        inputMapping_.Apply(e, world_.input(), platform_.display().size(),
                            platform_.display().pixelsPerPoint());
    }
}

void Runtime::RunFrame(float unscaledDelta) {
    Time& time = world_.time();
    Input& input = world_.input();
    // Comes before the events, so that what they press belongs to the new frame.
    input.BeginFrame();
    PumpEvents();
    if (script_) {
        Size s = platform_.display().size();
        // The world's clock has not moved on yet, so the delta is added: at 1.00 s with a frame of
        // 0.02 s, the script is given 1.02.
        script_->Apply(time.unscaledTime() + unscaledDelta, Vec2(s.width, s.height), input);
    }
    World::FrameHooks hooks;
    hooks.afterClock = [this] {
        if (presentation_) presentation_->ProcessInput(world_);
    };
    hooks.beforeEndOfFrame = [this] {
        // Drawing comes first so that a screenshot shows this frame and not the one before.
        if (presentation_ && options_.render) presentation_->Render(world_);
        TakeScreenshots();
    };
    world_.RunFrame(unscaledDelta, hooks);
}

void Runtime::TakeScreenshots() {
    double now = world_.time().unscaledTime();
    // Several shots can fall due together: with frames at 0.99 and 1.02 s, shots for 1.00 and 1.01
    // both save the second. The small tolerance absorbs rounding in the summed frame times. A
    // failed shot is logged and not tried again.
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].atSeconds <= now + 1e-9) {
        const auto& shot = options_.screenshots[nextScreenshot_++];
        if (!presentation_ || !presentation_->SaveScreenshot(shot.path))
            Log::Error("Could not write the screenshot " + shot.path);
    }
}

// Returns 0 after a normal end, 2 for an unknown first scene, 3 for a content error, and 4 when
// SDL, the trace file or the presentation cannot start.
int Runtime::Run() {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "SDL could not start: " << SDL_GetError() << '\n';
        return 4;
    }
    LogFile().open(Files::DataPath("log.txt"), std::ios::trunc);
    // Game controllers in a window only: headless runs take scripted input alone.
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    if (!options_.traceFile.empty()) {
        trace_ = std::make_unique<Trace>(options_.traceFile, world_.time());
        if (!trace_->ok()) {
            std::cerr << "Cannot write the trace file " << options_.traceFile << '\n';
            return 4;
        }
        world_.SetTrace(trace_.get());
    }
    try {
        if (!options_.inputFile.empty()) script_ = InputScript::Load(options_.inputFile);
        SceneManager& scenes = Scenes(world_);
        scenes.LoadSceneList();
        // Headless runs load scenes on schedule, so that every run sees the same frames.
        scenes.SetLoading(options_.headless ? Loading::OnSchedule : Loading::WhenReady);
        if (presentation_ && !presentation_->Open(world_, options_)) return 4;
        std::string first = options_.scene.empty() ? scenes.sceneList().front() : options_.scene;
        if (!scenes.SceneFileExists(first)) {
            std::cerr << "There is no scene named " << first << '\n';
            return 2;
        }
        scenes.LoadSceneNow(first);
        if (bootStep_) bootStep_(world_);

        bool headless = options_.headless;
        // 0 stands for measuring real time, which happens only in a window without --fixed-dt.
        float fixedDt = options_.fixedDt.value_or(headless ? kHeadlessFrameTime : 0.0f);
        // Read after the first scene has loaded, so its loading time does not count towards the
        // first frame.
        Uint64 previous = SDL_GetPerformanceCounter();
        while (!platform_.quitRequested()) {
            float dt = fixedDt;
            if (dt <= 0) {
                Uint64 now = SDL_GetPerformanceCounter();
                dt = static_cast<float>(static_cast<double>(now - previous) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
                previous = now;
            }
            RunFrame(dt);
            const Time& time = world_.time();
            // Both limits are tested after a frame has run, so --frames 0 still runs one.
            if (options_.frames && time.frameCount() >= *options_.frames) break;
            if (options_.seconds && time.unscaledTime() >= *options_.seconds - 1e-9) break;
            // Headless runs never wait, so they go as fast as they can; a window is paced even
            // with a fixed frame time.
            if (presentation_ && !headless) presentation_->Pace(world_);
        }
    } catch (const ContentError& e) {
        // Covers the loop as well as start-up, so a content error in the middle of play also ends
        // the run.
        Log::Error(std::string("Content error: ") + e.what());
        return 3;
    }
    return 0;
}

}  // namespace engine
