// bake: writes each course's minimap file content/maps/Map-<chapter>-<course>.json from its
// scene, and the values components work out while content is edited (wall colours, range
// rings' lines, the numbers SvgNumbers show) back into the scenes and templates.
//
//   bake [--check] [--content DIR]
//
// --check changes nothing: it names each file that is out of date and exits with 1 when any is.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bake/bake.hpp"
#include "engine/files/files.hpp"
#include "engine/json/content_error.hpp"

namespace {

constexpr const char* kUsage =
    "usage: bake [--check] [--content DIR]\n"
    "  writes content/maps/Map-<chapter>-<course>.json from each course scene and the values\n"
    "  components work out while content is edited back into the scenes and templates\n"
    "  --check        change nothing; name each file that is out of date and exit with 1\n"
    "  --content DIR  bake this content folder (default: the game's)\n";

// The player's files the scenes' persistence reads go to a folder of their own.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cometshot-bake-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        engine::Files::SetDataFolder(path_);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string content = COMETSHOT_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            content = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Loading plays nothing and shows nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ScratchDataFolder data;
    try {
        const std::vector<bake::BakedFile> baked =
            bake::Bake(content, {COMETSHOT_CONTENT_DIR, COMETSHOT_GENERATED_CONTENT_DIR});
        const std::string shown = std::filesystem::path(content).filename().string();
        if (check) {
            const std::vector<std::string> stale = bake::StaleFiles(baked, content);
            for (const std::string& file : stale)
                std::fprintf(
                    stderr,
                    "%s/%s is out of date: run `make bake` (build/tools/bake/bake) to bake it again\n",
                    shown.c_str(), file.c_str());
            return stale.empty() ? 0 : 1;
        }
        for (const std::string& file : bake::WriteStaleFiles(baked, content))
            std::printf("wrote %s/%s\n", shown.c_str(), file.c_str());
        return 0;
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake: %s\n", e.what());
        return 1;
    }
}
