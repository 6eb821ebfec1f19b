// cometshot: the executable. Parses the command line, sets up the runtime and runs the game.

#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/files/files.hpp"
#include "engine/runtime/install_paths.hpp"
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
    if (parsed.versionRequested) {
        std::cout << "cometshot " << COMETSHOT_VERSION << '\n';
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "cometshot: " << parsed.error << "\n\n" << engine::Usage("cometshot");
        return 2;
    }
    engine::RuntimeOptions options = *parsed.options;
    // Installed, the content (the sounds made at build time included) lies beside the
    // executable; in the build tree it is read from the sources and the build's own folder.
    std::optional<std::filesystem::path> installed =
        engine::InstalledContentFolder(engine::ExecutablePath(), "cometshot");
    if (options.contentDir.empty())
        options.contentDir = installed ? installed->string() : COMETSHOT_CONTENT_DIR;
    engine::Files::SetApplication("cometshot", "cometshot");

    engine::Runtime runtime(options);
    if (!installed) runtime.world().assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
    game::ConfigureRuntime(runtime);
    return runtime.Run();
}
