// Any text as a template either is taken from the object pool, returned and taken again (its
// authored values read once more), or is reported as a content error naming the file; nothing
// else (no crash, no other exception).

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/pool/object_pool.hpp"
#include "headless_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto asset = std::make_shared<engine::TemplateAsset>();
    asset->path = "templates/fuzz.json";
    asset->root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (asset->root.is_discarded() || !asset->root.is_object()) return 0;
    auto world = fuzzing::HeadlessWorld();
    engine::ObjectPool& pool = world->system<engine::ObjectPool>();
    fuzzing::SucceedsOrIsAContentError([&] {
        engine::Ref<engine::GameObject> first(&pool.Take(asset, nullptr, false, nullptr, nullptr));
        world->RunFrame(1.0f / 60);
        if (first) pool.Return(*first);  // unless its components destroyed it
        world->RunFrame(1.0f / 60);
        pool.Take(asset, nullptr, false, nullptr, nullptr);
        world->RunFrame(1.0f / 60);
    });
    return 0;
}
