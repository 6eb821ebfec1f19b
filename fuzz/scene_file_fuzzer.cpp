// Any text as a scene file either builds in a headless world and plays a few frames, or is
// reported as a content error naming the file; nothing else (no crash, no other exception).

#include <cstdint>

#include "engine/content/scene_manager.hpp"
#include "engine/json/json_text.hpp"
#include "headless_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::JsonTextError error;
    auto scene = engine::ParseJson({reinterpret_cast<const char*>(data), size}, error);
    if (!scene) return 0;  // not JSON the game reads: the JSON reader's own concern
    auto world = fuzzing::HeadlessWorld();
    fuzzing::SucceedsOrIsAContentError([&] {
        engine::Scenes(*world).LoadSceneNow("Scene-Fuzz", *scene, "scenes/Scene-Fuzz.json");
        for (int frame = 0; frame < 3; ++frame)
            world->RunFrame(1.0f / 60);
    });
    return 0;
}
