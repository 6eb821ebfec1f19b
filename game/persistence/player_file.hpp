#pragma once
// The player's own files in the data folder (save, settings). A write keeps the previous file
// as "<name>.bak" and replaces the file atomically; a file that cannot be read is moved aside
// to "<name>.unreadable-<UTC time>", never deleted or overwritten.

#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace game {

class PlayerFile {
public:
    // The file in the data folder (resolved at each use, so that the folder may be set late).
    explicit PlayerFile(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string Path() const;
    bool Exists() const;
    // The whole text; nothing (and an error logged) when the file exists but cannot be read.
    std::optional<std::string> Read(const engine::Object* context) const;
    // Logs the problem and moves the file aside; `context` names the component in the log.
    void SetAside(const std::string& problem, const engine::Object* context) const;
    // Keeps the present file as the backup, then writes. A failure is logged; false.
    bool Write(const std::string& text, const engine::Object* context) const;

private:
    std::string fileName_;
};

}  // namespace game
