#pragma once
// A headless world on the game's content for the content fuzz targets, as the tests make it:
// content from the content folder, then the sounds made at build time. The player's files go
// to a folder of the fuzz run's own, never to the user's. And the one outcome besides success.

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/core/world.hpp"
#include "engine/json/content_error.hpp"

namespace fuzzing {

inline std::unique_ptr<engine::World> HeadlessWorld() {
    static const bool prepared = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("cometshot-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        return true;
    }();
    (void)prepared;
    auto world = std::make_unique<engine::World>();
    world->assets().SetRoot(COMETSHOT_CONTENT_DIR);
    world->assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
    return world;
}

// Runs f; a content error naming its file is the one other outcome allowed.
template <class F>
void SucceedsOrIsAContentError(F&& f) {
    try {
        f();
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) {
            std::fprintf(stderr, "a content error names no file: %s\n", e.what());
            std::abort();
        }
    }
}

}  // namespace fuzzing
