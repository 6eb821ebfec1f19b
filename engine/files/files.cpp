#include "engine/files/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
struct Folder {
    std::string path;
    std::string organisation = "engine";
    std::string application = "app";
};
Folder& folder() {
    static Folder f;
    return f;
}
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
    if (f.path.empty()) {
        if (char* pref = SDL_GetPrefPath(f.organisation.c_str(), f.application.c_str())) {
            f.path = pref;
            SDL_free(pref);
            if (!f.path.empty() && f.path.back() == '/') f.path.pop_back();
        } else {
            f.path = ".";
        }
    }
    return f.path;
}

std::string Files::DataPath(const std::string& fileName) {
    return (std::filesystem::path(DataFolder()) / fileName).string();
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

bool Files::WriteAtomic(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Move(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Files::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace engine
