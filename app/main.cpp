// cometshot: the executable. Parses the command line, sets up the runtime and runs the game.

#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/files/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/flow/boot.hpp"

int main(int argc, char** argv) {
    // Rasters of megabytes come and go as the camera zooms: keep them out of the heap, so that
    // their memory goes back to the system when they are freed (glibc would otherwise raise
    // the threshold to the size of the first one freed, and keep the heap grown).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::ParseResult parsed = engine::ParseCommandLine(args);
    if (parsed.helpRequested) {
        std::cout << engine::Usage("cometshot");
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "cometshot: " << parsed.error << "\n\n" << engine::Usage("cometshot");
        return 2;
    }
    engine::RuntimeOptions options = *parsed.options;
    if (options.contentDir.empty()) options.contentDir = COMETSHOT_CONTENT_DIR;
    engine::Files::SetApplication("cometshot", "cometshot");

    engine::Runtime runtime(options);
    runtime.world().assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
    game::ConfigureRuntime(runtime);
    return runtime.Run();
}
