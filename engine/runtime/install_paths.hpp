#pragma once
// Where an installed game finds its content: beside its executable's folder, in
// ../share/<application>/ (the executable in <prefix>/bin, the content in
// <prefix>/share/<application>), recognised by its scene list.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The running executable's path; empty when the system does not tell.
std::filesystem::path ExecutablePath();
// The installed content folder of an executable at that path, when there is one.
std::optional<std::filesystem::path> InstalledContentFolder(const std::filesystem::path& executable,
                                                            const std::string& application);

}  // namespace engine
