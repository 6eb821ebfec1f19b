// What a frame costs the world's bookkeeping in a deep hierarchy: 10,000 objects in chains of
// `depth` levels, each with a component that takes every per-frame call. The effective active
// flag is read for every object in every pass, so its cost must not grow with the depth.
//
//   build/benchmarks/hierarchy_benchmark

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"

namespace {

constexpr int kObjects = 10000;

class Ticking : public engine::Component {
public:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    int ticks = 0;
};

void BM_FrameOfADeepHierarchy(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    auto world = std::make_unique<engine::World>();
    for (int made = 0; made < kObjects;) {
        engine::Transform* parent = nullptr;
        for (int level = 0; level < depth && made < kObjects; ++level, ++made) {
            engine::GameObject& go = world->CreateObject("Link", parent);
            go.AddComponent<Ticking>();
            parent = &go.transform();
        }
    }
    world->RunFrame(1.0f / 60);  // the starts
    for (auto _ : state)
        world->RunFrame(1.0f / 60);
}

BENCHMARK(BM_FrameOfADeepHierarchy)->Arg(1)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
