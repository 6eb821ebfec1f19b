/*
 * Finds the per-user data folder and reads, writes and renames whole files through POSIX calls.
 * The folder and the application names sit in one process-wide record: DataFolder works the path
 * out when none is held and keeps it, so SetApplication changes the result only while no path is
 * held. WriteAtomic sends its path through Resolve first, while Read leaves links to the system.
 * Failures come back as results carrying the system's wording of errno.
 */
#include "engine/files/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(_WIN32) || defined(__APPLE__)
#include <SDL.h>
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Folder {
    std::string path;
    std::string organisation = "engine";
    std::string application = "app";
};
Folder& folder() {
    static Folder f;
    return f;
}

// The links a path may go through before it counts as a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

// Takes the code by value because clean-up calls such as close and unlink may change errno before
// the message is made. Returns false so that callers can fail in one expression.
bool Fail(std::string* error, int code) {
    if (error) *error = std::strerror(code);
    return false;
}

#if defined(_WIN32) || defined(__APPLE__)
std::string PlatformFolder(const Folder& f) {
    char* pref = SDL_GetPrefPath(f.organisation.c_str(), f.application.c_str());
    if (!pref) return ".";
    std::string path = pref;
    SDL_free(pref);
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}
#else
// By the XDG rules an empty or relative XDG_DATA_HOME counts as unset.
std::string PlatformFolder(const Folder& f) {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = fs::path(home) / ".local" / "share";
    else
        return ".";
    fs::path path = base / f.organisation / f.application;
    // create_directories returns true only when it made the folder, so one that already exists
    // keeps the permissions it has.
    std::error_code ec;
    // The player's files are nobody else's business.
    if (fs::create_directories(path, ec)) fs::permissions(path, fs::perms::owner_all, ec);
    return path.string();
}
#endif

}  // namespace

void Files::SetDataFolder(std::string path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    folder().path = std::move(path);
}

void Files::SetApplication(std::string organisation, std::string application) {
    folder().organisation = std::move(organisation);
    folder().application = std::move(application);
}

const std::string& Files::DataFolder() {
    Folder& f = folder();
    if (f.path.empty()) f.path = PlatformFolder(f);
    return f.path;
}

std::string Files::DataPath(const std::string& fileName) {
    return (std::filesystem::path(DataFolder()) / fileName).string();
}

bool Files::Exists(const std::string& path) {
    struct stat s;
    return ::lstat(path.c_str(), &s) == 0;
}

std::optional<std::string> Files::Resolve(const std::string& path) {
    fs::path p = path;
    // Pass n looks at the path after n links, so a chain of 40 resolves and one of 41 gives
    // nothing.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p.string();
        // A relative target counts from the link's own folder: /a/link pointing to b/file becomes
        // /a/b/file.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

FileRead Files::Read(const std::string& path) {
    FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The status starts as Missing, so ENOENT needs nothing more.
        if (errno != ENOENT) {
            result.status = FileRead::Status::Failed;
            result.error = std::strerror(errno);
        }
        return result;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::Failed;
            result.error = std::strerror(errno);
            // Drop what was read so far, so that a failed read cannot pass for a short file.
            result.text.clear();
            ::close(fd);
            return result;
        }
        result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = FileRead::Status::Read;
    return result;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    FileRead read = Read(path);
    if (read.status != FileRead::Status::Read) return std::nullopt;
    return std::move(read.text);
}

bool Files::WriteAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::optional<std::string> target = Resolve(path);
    if (!target) return Fail(error, ELOOP);
    // Beside the resolved target, because rename cannot cross file systems and would replace a
    // link rather than the file behind it.
    std::string temp = *target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, errno);
    size_t written = 0;
    // write may take fewer bytes than asked, so each pass goes on from where the last one stopped.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, code);
        }
        written += static_cast<size_t>(n);
    }
    // The first failure is the one kept, close runs whatever fsync said, and rename happens only
    // when both succeeded; renaming earlier could put the name on data not yet on disk.
    int code = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && std::rename(temp.c_str(), target->c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return Fail(error, code);
    }
    // Make the rename itself durable.
    std::string dir = fs::path(*target).parent_path().string();
    // A bare file name has no parent, hence ".". Failures from here on are not reported, as the
    // new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
    return std::rename(from.c_str(), to.c_str()) == 0 || Fail(error, errno);
}

}  // namespace engine
