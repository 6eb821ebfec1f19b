#pragma once
// The per-user data folder and whole-file access. Writes are atomic: the text goes to a
// temporary file in the same folder, is flushed to disk, then renamed over the target, so a
// crash at any moment leaves either the old or the new file, never a torn one. A path that
// is a symbolic link is written through: the link stays and its target gets the text.
// Failures report their cause as the system words it ("Permission denied").

#include <optional>
#include <string>

namespace engine {

// What reading a whole file found.
struct FileRead {
    enum class Status {
        Read,     // `text` holds the file
        Missing,  // nothing at that path (or a link to nothing)
        Failed,   // something is there but cannot be read; `error` says why
    };
    Status status = Status::Missing;
    std::string text;
    std::string error;
};

class Files {
public:
    // The data folder: the one set (command line), else the platform's per-user folder for
    // the given organisation and application names (also after setting an empty folder). On
    // Linux that is $XDG_DATA_HOME/<org>/<app>, or ~/.local/share/<org>/<app> when
    // XDG_DATA_HOME is unset, empty or not absolute.
    static void SetDataFolder(std::string folder);
    static void SetApplication(std::string organisation, std::string application);
    static const std::string& DataFolder();
    static std::string DataPath(const std::string& fileName);

    // Whether anything (a file, a folder, a link even to nothing) has this name.
    static bool Exists(const std::string& path);
    // The path with symbolic links followed to the file they designate (which need not
    // exist); nothing when the links go round in a loop.
    static std::optional<std::string> Resolve(const std::string& path);
    static FileRead Read(const std::string& path);
    // The whole text, or nothing when the file is missing or cannot be read.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Returns false (with the cause in `error` when given) and leaves any existing file
    // untouched when the write fails.
    static bool WriteAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
    // Renames; false (with the cause in `error` when given) on failure.
    static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
};

}  // namespace engine
