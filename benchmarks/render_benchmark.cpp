// Rendering benchmarks (not tests): a headless frame of a busy scene at 1280 x 720 with the
// software renderer through the game's presentation, and rasterizing the game's SVG set.
//   build/benchmarks/render_benchmark

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/svg_cache.hpp"
#include "engine/render/svg_raster.hpp"
#include "engine/render/svg_renderer.hpp"
#include "engine/runtime/sdl_presentation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;

// The full load of a busy frame. The first row of BusyFrame's arguments uses all of these, and the
// later rows use them one kind at a time.
constexpr int kSprites = 400;
constexpr int kLines = 20;
constexpr int kPointsPerLine = 40;
constexpr int kEmitters = 4;
constexpr int kParticlesPerEmitter = 500;
constexpr int kTexts = 30;

// Every SVG under content/art, as paths below content/.
std::vector<std::string> GameArt() {
    // The iterator gives the files in no particular order. The paths are taken relative to the
    // content root and written with forward slashes ("art/..."), the form that Load is given them
    // in.
    std::vector<std::string> paths;
    std::filesystem::path root = std::filesystem::path(COMETSHOT_CONTENT_DIR);
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / "art"))
        if (entry.path().extension() == ".svg")
            paths.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    return paths;
}

// Each count may be zero, which leaves that kind out, so one function serves the full scene, the
// single-kind rows and the empty one. The fixed seed repeats the same sequence of positions,
// angles and sizes on every run; adding or moving a draw shifts all the values drawn after it.
void BuildBusyScene(World& world, int sprites, int lines, int emitters, int texts) {
    Random random(7);
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = 11.25f;  // a zoom of 15 on a 16:9 screen
    camera.BackgroundColor = {0.04f, 0.06f, 0.15f, 1};

    std::vector<std::string> art = GameArt();
    for (int i = 0; i < sprites; ++i) {
        GameObject& o = world.CreateObject("Sprite");
        o.transform().SetPosition({random.Range(-19.0f, 19.0f), random.Range(-11.0f, 11.0f), 0});
        // One sprite in ten is turned, 40 of the 400. The angle is drawn only for those.
        if (i % 10 == 0) o.transform().SetZAngle(random.Range(0.0f, 360.0f));
        auto& svg = o.AddComponent<SvgRenderer>();
        // The art list is gone through in turn and starts again at its end, so sprites beyond the
        // number of files reuse art already loaded, at another size.
        svg.Art = world.assets().Load<SvgAsset>(art[static_cast<size_t>(i) % art.size()]);
        float size = random.Range(0.5f, 1.5f);
        svg.Size = {size, size};
    }
    // Walls (opaque, one colour), glows (wide, translucent, additive) and gradient arrows.
    for (int i = 0; i < lines; ++i) {
        GameObject& o = world.CreateObject("Line");
        auto& line = o.AddComponent<LineRenderer>();
        // 12 units long, a third of the screen's width, in three columns.
        float x = -18.0f + 12.0f * static_cast<float>(i % 3), y = -10.0f + static_cast<float>(i);
        // Dividing by the count less one puts the first point at x and the last at x + 12, so the
        // three columns run from -18 to -6, -6 to 6 and 6 to 18.
        for (int k = 0; k < kPointsPerLine; ++k)
            line.Points.push_back(
                {x + 12.0f * static_cast<float>(k) / (kPointsPerLine - 1), y + random.Range(-0.3f, 0.3f), 0});
        // Of 20 lines, 10 become walls, 5 glows and 5 gradient arrows.
        switch (i % 4) {
            case 0:
            case 1:
                line.Width = 0.4f;
                line.StartColor = line.EndColor = {0.56f, 0.7f, 1, 1};
                break;
            case 2:
                line.Width = 0.8f;
                line.StartColor = line.EndColor = {0.35f, 0.82f, 1, 0.35f};
                line.BlendMode = Blend::Additive;
                break;
            default:
                line.Width = 0.25f;
                line.StartColor = {1, 0.55f, 0.25f, 1};
                line.EndColor = {1, 0.9f, 0.4f, 1};
                break;
        }
    }
    // HUD-like labels on a canvas, in three columns.
    if (texts > 0) {
        // The canvas itself is made only when there are labels, so the rows without texts don't
        // pay for it.
        GameObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        Font font = world.assets().Load<FontAsset>("fonts/comfortaa.json");
        for (int i = 0; i < texts; ++i) {
            GameObject& o = world.CreateObject("Label", &canvasObject.transform());
            auto& rect = o.AddComponent<RectTransform>();
            // With both anchors at the same corner the size is the plain SizeDelta and the
            // positions count from that corner. Label 0 goes to (220, 40) and label 29, in column
            // 2 and row 9, to (1060, 616).
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetSizeDelta({380, 40});
            rect.SetAnchoredPosition(
                {220.0f + 420.0f * static_cast<float>(i % 3), 40.0f + 64.0f * static_cast<float>(i / 3)});
            auto& text = o.AddComponent<Text>();
            text.SetFont(font);
            text.FontSize = 28;
            // The number makes every label's string different, so no two labels show the same
            // text.
            text.SetText("Shot " + std::to_string(i + 1) + " of 12 \u2605");
        }
    }
    for (int i = 0; i < emitters; ++i) {
        GameObject& o = world.CreateObject("Emitter");
        o.transform().SetPosition({-12.0f + 8.0f * static_cast<float>(i), 0, 0});
        auto& particles = o.AddComponent<ParticleSystem>();
        // The maximum has to be set before Awake and Awake called before Emit, because Awake makes
        // the storage that the emitted particles go into.
        particles.MaxParticles = kParticlesPerEmitter;
        particles.Shape = {EmitterShape::Circle, 6, 0};
        // Long lives, no speed and no emission over time keep the load constant: the one Emit
        // below supplies all the particles, 2,000 over four emitters.
        particles.StartLifetime = {1000, 1000};
        particles.StartSpeed = {0, 0};
        particles.StartSize = {0.15f, 0.35f};
        particles.StartColor = {{1, 0.8f, 0.4f, 1}, {0.5f, 0.8f, 1, 0.7f}};
        particles.BlendMode = i % 2 ? Blend::Additive : Blend::Normal;
        particles.RateOverTime = 0;
        particles.Awake();  // storage for the new count
        particles.Emit(kParticlesPerEmitter);
    }
}

// A scene with its headless presentation, ready to be measured once constructed. Frame only draws
// and presents; it never runs the world's own frame, so every call draws the same state and no
// update cost enters the figures.
class Presented {
public:
    Presented(int sprites, int lines, int emitters, int texts) {
        // SDL looks at this variable when its video part starts, so it is set before any SDL call.
        // The dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_EVENTS);
        // BuildBusyScene loads art and a font by paths below this root, so the root comes first.
        world.assets().SetRoot(COMETSHOT_CONTENT_DIR);
        RuntimeOptions options;
        options.headless = true;
        presentation = std::make_unique<SdlPresentation>("benchmark");
        presentation->Open(world, options);
        BuildBusyScene(world, sprites, lines, emitters, texts);
        // Warm the raster cache until every size is rasterized exactly.
        for (int i = 0; i < 200; ++i)
            Frame();
    }
    void Frame() {
        presentation->Draw(world);
        presentation->Present();
    }
    // Members are destroyed in reverse order, the presentation before the world. Without this call
    // the world's objects would still hold textures after their renderer had gone.
    ~Presented() { world.Clear(); }  // the texts' textures go before the renderer
    World world;
    std::unique_ptr<SdlPresentation> presentation;
};

// The scene is built and warmed up before the loop, outside the measured time. The four arguments
// are the counts of sprites, lines, emitters and texts, in that order.
void BusyFrame(benchmark::State& state) {
    Presented scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    for (auto _ : state)
        scene.Frame();
    state.counters["textures"] = scene.presentation->frameRenderer().svgCache().textureCount();
}
// After the full scene each kind is measured alone. The last row, with nothing but the camera,
// gives the base cost to subtract from the others.
BENCHMARK(BusyFrame)
    ->Args({kSprites, kLines, kEmitters, kTexts})
    ->Args({kSprites, 0, 0, 0})
    ->Args({0, kLines, 0, 0})
    ->Args({0, 0, kEmitters, 0})
    ->Args({0, 0, 0, kTexts})
    ->Args({0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);

// One iteration rasterizes the whole set into squares of the given side, so the time divided by
// the "files" counter is the mean per file. Loading happens before the loop and isn't measured;
// freeing each surface is.
void RasterizeGameArt(benchmark::State& state) {
    World world;
    world.assets().SetRoot(COMETSHOT_CONTENT_DIR);
    std::vector<Svg> art;
    for (const std::string& path : GameArt())
        art.push_back(world.assets().Load<SvgAsset>(path));
    auto pixels = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (const Svg& svg : art)
            SDL_FreeSurface(RasterizeSvg(svg->text, pixels, pixels).surface);
    state.counters["files"] = static_cast<double>(art.size());
}
// Each size has four times the pixels of the one before, which shows how much of the cost grows
// with area.
BENCHMARK(RasterizeGameArt)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
