#pragma once
// The per-user data folder and whole-file access. Writes are atomic: the text goes to a
// temporary file in the same folder, is flushed to disk, then renamed over the target, so a
// crash at any moment leaves either the old or the new file, never a torn one.

#include <optional>
#include <string>

namespace engine {

class Files {
public:
    // The data folder: the one set (command line), else the platform's per-user folder for
    // the given organisation and application names.
    static void SetDataFolder(std::string folder);
    static void SetApplication(std::string organisation, std::string application);
    static const std::string& DataFolder();
    static std::string DataPath(const std::string& fileName);

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path);
    // Returns false (and leaves any existing file untouched) when the write fails.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    // Renames; false on failure.
    static bool Move(const std::string& from, const std::string& to);
    static bool Copy(const std::string& from, const std::string& to);
};

}  // namespace engine
