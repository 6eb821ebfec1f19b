/*
 * Loads and writes one file through a reader its owner supplies. Load tries the file, then the
 * .bak beside it, and remembers the text that was taken. Write first puts that text aside if a
 * rule dropped progress, then refreshes the .bak and replaces the file. Once StopWriting has
 * cleared writable_, Write returns false without touching the disk. Load has to come before the
 * first Write, since it is what finds an unreadable file and bars overwriting it.
 */
#include "game/persistence/player_file.hpp"

#include <ctime>

#include "engine/files/files.hpp"
#include "engine/log/log.hpp"

namespace game {

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "<path>.<label>-<UTC time>", with a number added while that name is taken.
std::string FreeName(const std::string& path, const std::string& label) {
    // The stamp counts whole seconds, so a second copy within the same second would collide; it
    // gets "-2", the next one "-3".
    std::string stamped = path + "." + label + "-" + UtcStamp();
    std::string name = stamped;
    for (int n = 2; engine::Files::Exists(name); ++n)
        name = stamped + "-" + std::to_string(n);
    return name;
}

}  // namespace

// The outcome of trying one path. CannotRead means the text was never seen, NotTheFile that it was
// read and rejected; once the backup has failed too, this decides whether Load leaves the file in
// place or moves it aside.
struct PlayerFile::Attempt {
    enum class Result { Missing, Taken, CannotRead, NotTheFile };
    Result result = Result::Missing;
    std::string why;  // CannotRead: the system's cause; NotTheFile: the reader's problem
    std::string text;
};

std::string PlayerFile::Path() const {
    std::string path = engine::Files::DataPath(fileName_);
    return engine::Files::Resolve(path).value_or(path);
}

// The reader gets a view of file.text, which is moved out afterwards, so it must not hold on to
// that view.
PlayerFile::Attempt PlayerFile::Try(const std::string& path, const Reader& read) const {
    engine::FileRead file = engine::Files::Read(path);
    switch (file.status) {
        case engine::FileRead::Status::Missing:
            return {};
        case engine::FileRead::Status::Failed:
            return {Attempt::Result::CannotRead, file.error, ""};
        case engine::FileRead::Status::Read:
            break;
    }
    if (std::optional<std::string> problem = read(file.text))
        return {Attempt::Result::NotTheFile, *problem, ""};
    return {Attempt::Result::Taken, "", std::move(file.text)};
}

bool PlayerFile::Load(const Reader& read) {
    using Result = Attempt::Result;
    std::string path = Path();
    Attempt file = Try(path, read);
    // A missing file ends the load here; the backup is not looked at.
    if (file.result == Result::Missing) return false;
    if (file.result == Result::Taken) {
        loadedText_ = std::move(file.text);
        return true;
    }
    std::string unreadable = path + " is unreadable (" + file.why + ")";
    std::string backupPath = path + ".bak";
    Attempt backup = Try(backupPath, read);
    if (backup.result == Result::Taken) {
        loadedText_ = std::move(backup.text);
        // Once KeepAside has moved the bad file away, the next write finds no present file and so
        // leaves the good .bak as it is.
        restoredButNotWritten_ = true;
        // A state restored from the backup is no loss: a warning.
        KeepAside(path, unreadable, "restored the state from " + backupPath, engine::LogLevel::Warning);
        return true;
    }
    std::string backupUnreadable = backupPath + " is unreadable (" + backup.why + ")";
    // Write replaces the .bak with the present file, so a backup that did not load must be moved
    // away or writing stopped, whatever becomes of the file itself. A missing backup needs
    // neither.
    if (backup.result == Result::NotTheFile) {
        KeepAside(backupPath, backupUnreadable, "", engine::LogLevel::Error);
    } else if (backup.result == Result::CannotRead) {
        engine::Log::Error(backupUnreadable, context_);
        StopWriting(path);
    }
    if (file.result == Result::NotTheFile) {
        KeepAside(path, unreadable, "started afresh", engine::LogLevel::Error);
    } else {
        engine::Log::Error(unreadable + "; started afresh and left it as it is", context_);
        StopWriting(path);
    }
    return false;
}

void PlayerFile::KeepAside(const std::string& path, const std::string& why, const std::string& outcome,
                           engine::LogLevel level) {
    std::string aside = FreeName(path, "unreadable");
    std::string cause;
    if (engine::Files::Move(path, aside, &cause)) {
        engine::Log::Write(level, why + "; kept it as " + aside + (outcome.empty() ? "" : " and " + outcome),
                           context_);
        return;
    }
    engine::Log::Error(
        why + " and could not be moved aside (" + cause + ")" + (outcome.empty() ? "" : "; " + outcome),
        context_);
    // The path passed in may be the backup's, while the message must name the file that is no
    // longer written.
    StopWriting(Path());
}

// The flag is never set back, and the early return keeps the message to one even when both the
// file and its backup fail.
void PlayerFile::StopWriting(const std::string& path) {
    if (!writable_) return;
    writable_ = false;
    engine::Log::Error(
        path + " will not be written in this run, so that no file the game could not read is overwritten",
        context_);
}

// A second call before the write replaces the first rule; one copy is still made.
void PlayerFile::KeepLoadedTextBeforeNextWrite(std::string rule) {
    droppedBy_ = std::move(rule);
}

bool PlayerFile::KeepCopy(const std::string& copy, const std::string& text, const std::string& path) {
    std::string cause;
    if (engine::Files::WriteAtomic(copy, text, &cause)) return true;
    engine::Log::Error("Could not keep " + copy + " (" + cause + "), so " + path + " is not written",
                       context_);
    return false;
}

bool PlayerFile::Write(const std::string& text) {
    if (!writable_) return false;
    std::string path = Path();
    // The copy comes from loadedText_, because the state has already lost the dropped records. The
    // rule is cleared after the copy is kept, so a failed copy is tried again at the next write.
    if (droppedBy_) {
        std::string copy = FreeName(path, "dropped");
        if (!KeepCopy(copy, loadedText_, path)) return false;
        engine::Log::Warning(*droppedBy_ + "; kept the file as it was as " + copy, context_);
        droppedBy_.reset();
    }
    // A missing file needs no backup, but a failed read cancels the write: the old content would
    // be replaced without a copy.
    engine::FileRead present = engine::Files::Read(path);
    if (present.status == engine::FileRead::Status::Failed) {
        engine::Log::Error("Could not keep the backup " + path + ".bak (" + path +
                               " cannot be read: " + present.error + "), so " + path + " is not written",
                           context_);
        return false;
    }
    if (present.status == engine::FileRead::Status::Read && !KeepCopy(path + ".bak", present.text, path))
        return false;
    std::string cause;
    if (engine::Files::WriteAtomic(path, text, &cause)) {
        restoredButNotWritten_ = false;
        return true;
    }
    engine::Log::Error("Could not write " + path + ": " + cause, context_);
    return false;
}

}  // namespace game
