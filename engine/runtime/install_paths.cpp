/*
 * Finds the running program through Linux's /proc and derives its installed content folder from
 * that path.
 */
#include "engine/runtime/install_paths.hpp"

#include <system_error>

namespace engine {

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::optional<std::filesystem::path> InstalledContentFolder(const std::filesystem::path& executable,
                                                            const std::string& application) {
    if (executable.empty()) return std::nullopt;
    // /opt/game/bin/play leads to /opt/game/share/ plus the application's name.
    std::filesystem::path folder = executable.parent_path().parent_path() / "share" / application;
    // Taking an error code keeps the check from throwing; an unreadable folder counts as absent.
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / "scenes.json", error)) return std::nullopt;
    return folder;
}

}  // namespace engine
