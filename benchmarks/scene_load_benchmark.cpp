// Course loads (not tests): from the request to the end of the new scene's first frame,
// headless, rendered at 1280 x 720 with the software renderer through the game's presentation,
// each in a fresh world (the asset cache and the renderer's caches empty):
//   CourseLoad/N           course 1-N asked for with LoadScene from the course before it
//   CourseLoadPreloaded/N  the loading screen's load of course 1-N, its work done, activated
//   CourseRestart/N        course 1-N loaded again from itself
//   build/benchmarks/scene_load_benchmark

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/runtime/sdl_presentation.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCourses = 5;
// Frames the scene a load starts from runs first.
constexpr int kSettleFrames = 30;

std::string Course(int number) {
    return "Scene-Course-1-" + std::to_string(number);
}

// A headless world with the game's content and presentation, in the scene a load starts from.
class Game {
public:
    explicit Game(const std::string& scene) {
        world.assets().SetRoot(COMETSHOT_CONTENT_DIR);
        world.assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
        RuntimeOptions options;
        options.headless = true;
        presentation = std::make_unique<SdlPresentation>("benchmark");
        presentation->Open(world, options);
        hooks.beforeEndOfFrame = [this] {
            presentation->Draw(world);
            presentation->Present();
        };
        Scenes(world).LoadSceneNow(scene);
        Frames(kSettleFrames);
    }
    ~Game() { world.Clear(); }  // textures go before the renderer

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(kFrame, hooks);
    }
    // Seconds from now to the end of the first frame of the scene the world loads.
    double FirstFrameSeconds(const std::function<void()>& request) {
        auto start = std::chrono::steady_clock::now();
        request();
        world.RunEndOfFrame();  // where a frame's requested load is applied
        Frames(1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    World world;
    std::unique_ptr<SdlPresentation> presentation;
    World::FrameHooks hooks;
};

void Setup() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_EVENTS);
    // The courses' save state writes its file: not into the player's folder.
    auto folder = std::filesystem::temp_directory_path() / "cometshot-scene-load-benchmark";
    std::filesystem::create_directories(folder);
    Files::SetDataFolder(folder.string());
}

void CourseLoad(benchmark::State& state) {
    int course = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game(Course(course == 1 ? kCourses : course - 1));
        state.SetIterationTime(game.FirstFrameSeconds([&] { Scenes(game.world).LoadScene(Course(course)); }));
    }
}

void CourseLoadPreloaded(benchmark::State& state) {
    int course = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game("Scene-LoadingScreen");
        auto load = Scenes(game.world).LoadSceneAsync(Course(course));
        load->allowSceneActivation = false;
        while (load->progress() < SceneManager::WorkProgress)
            game.Frames(1);
        state.SetIterationTime(game.FirstFrameSeconds([&] { load->allowSceneActivation = true; }));
    }
}

void CourseRestart(benchmark::State& state) {
    int course = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game(Course(course));
        state.SetIterationTime(game.FirstFrameSeconds([&] { Scenes(game.world).LoadScene(Course(course)); }));
    }
}

BENCHMARK(CourseLoad)
    ->DenseRange(1, kCourses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(CourseLoadPreloaded)
    ->DenseRange(1, kCourses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(CourseRestart)
    ->DenseRange(1, kCourses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    Setup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
