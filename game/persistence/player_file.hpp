#pragma once
// One of the player's own files in the data folder (save, settings), as its component loads
// and writes it during one run. Nothing the game could not read is ever overwritten:
// - Each write first keeps the present file as "<name>.bak"; when that fails, nothing is
//   written.
// - A file that is there but does not load gives way to its backup when the backup loads:
//   the file is moved aside to "<name>.unreadable-<UTC time>" and the component writes the
//   restored state at once.
// - Otherwise the component starts afresh. A file whose text is bad (not JSON, wrong types)
//   is moved aside; one that cannot be read at all (permissions, a folder in its place)
//   stays where it is, and then nothing is written for the rest of the run (the log says so
//   once). The same holds for a backup that does not load, and for a file or backup that
//   cannot be moved aside.
// - Progress that loading drops by rule is kept as "<name>.dropped-<UTC time>" before the
//   next write.
// A name that is a symbolic link designates the link's target; the backup and the copies lie
// beside the target.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
enum class LogLevel;
}  // namespace engine

namespace game {

class PlayerFile {
public:
    // Takes a text into the component's state (returning nothing), or returns why the text
    // is not such a file and leaves the state alone.
    using Reader = std::function<std::optional<std::string>(std::string_view text)>;

    // The file in the data folder (resolved at each use, so that the folder may be set late);
    // `context` names the component in the log.
    PlayerFile(std::string fileName, const engine::Object* context)
        : fileName_(std::move(fileName)), context_(context) {}

    std::string Path() const;
    // Loads the file, or its backup when the file is there but does not load (see above);
    // false when neither was taken.
    bool Load(const Reader& read);
    // The state came from the backup and has not been written since.
    bool RestoredButNotWritten() const { return restoredButNotWritten_; }
    // Before the next write, keeps the text that was loaded as "<name>.dropped-<UTC time>"
    // and warns that `rule` dropped progress from it.
    void KeepLoadedTextBeforeNextWrite(std::string rule);
    // Keeps the copies due, then writes; false (and the failure logged) when nothing is written.
    bool Write(const std::string& text);

private:
    struct Attempt;
    Attempt Try(const std::string& path, const Reader& read) const;
    // Moves an unreadable file aside and logs why and the outcome; when that fails, nothing
    // more is written.
    void KeepAside(const std::string& path, const std::string& why, const std::string& outcome,
                   engine::LogLevel level);
    void StopWriting(const std::string& path);
    bool KeepCopy(const std::string& copy, const std::string& text, const std::string& path);

    std::string fileName_;
    const engine::Object* context_;
    bool writable_ = true;
    bool restoredButNotWritten_ = false;
    std::string loadedText_;
    std::optional<std::string> droppedBy_;
};

}  // namespace game
