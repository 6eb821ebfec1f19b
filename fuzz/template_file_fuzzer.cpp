// Any text as a template either is taken from the object pool, returned and taken again (its
// authored values read once more), or is reported as a content error naming the file; nothing
// else (no crash, no other exception).

#include <cstdint>
#include <memory>

#include "engine/json/json_text.hpp"
#include "engine/pool/object_pool.hpp"
#include "headless_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::JsonTextError error;
    auto root = engine::ParseJson({reinterpret_cast<const char*>(data), size}, error);
    if (!root || !root->is_object()) return 0;  // not a template the game reads
    auto asset = std::make_shared<engine::TemplateAsset>();
    asset->path = "templates/fuzz.json";
    asset->root = std::move(*root);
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
