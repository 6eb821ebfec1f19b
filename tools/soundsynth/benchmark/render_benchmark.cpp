// How long the game's sounds take to make: the build renders them all, so the whole set
// should stay within a few seconds of CPU.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "soundsynth/recipe.hpp"
#include "soundsynth/synth.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kAudio = fs::path(COMETSHOT_CONTENT_DIR) / "audio";

void RenderRecipes(benchmark::State& state, bool songs) {
    soundsynth::Instruments instruments = soundsynth::LoadInstruments(kAudio / "instruments.json");
    std::vector<soundsynth::Recipe> recipes;
    for (const fs::directory_entry& entry : fs::directory_iterator(kAudio / "recipes")) {
        soundsynth::Recipe recipe = soundsynth::LoadRecipe(entry.path(), instruments);
        if (std::holds_alternative<soundsynth::Song>(recipe.sound) == songs)
            recipes.push_back(std::move(recipe));
    }
    for (auto _ : state)
        for (const soundsynth::Recipe& recipe : recipes)
            benchmark::DoNotOptimize(soundsynth::Render(recipe));
    state.counters["recipes"] = static_cast<double>(recipes.size());
}

void BM_RenderEveryEffect(benchmark::State& state) {
    RenderRecipes(state, false);
}
void BM_RenderEverySong(benchmark::State& state) {
    RenderRecipes(state, true);
}

BENCHMARK(BM_RenderEveryEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEverySong)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
