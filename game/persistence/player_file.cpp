#include "game/persistence/player_file.hpp"

#include <cerrno>
#include <cstring>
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

std::string LastError() {
    return errno ? std::strerror(errno) : "unknown error";
}

}  // namespace

std::string PlayerFile::Path() const {
    return engine::Files::DataPath(fileName_);
}

bool PlayerFile::Exists() const {
    return engine::Files::Exists(Path());
}

std::optional<std::string> PlayerFile::Read(const engine::Object* context) const {
    errno = 0;
    auto text = engine::Files::ReadAll(Path());
    if (!text) engine::Log::Error("Could not read " + Path() + ": " + LastError(), context);
    return text;
}

void PlayerFile::SetAside(const std::string& problem, const engine::Object* context) const {
    std::string path = Path();
    std::string aside = path + ".unreadable-" + UtcStamp();
    for (int n = 2; engine::Files::Exists(aside); ++n)
        aside = path + ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
    if (engine::Files::Move(path, aside)) {
        engine::Log::Error(
            path + " is unreadable (" + problem + "); kept it as " + aside + " and started afresh", context);
    } else {
        engine::Log::Error(
            path + " is unreadable (" + problem + ") and could not be moved aside: " + LastError(), context);
    }
}

bool PlayerFile::Write(const std::string& text, const engine::Object* context) const {
    std::string path = Path();
    errno = 0;
    if (engine::Files::Exists(path)) {
        auto previous = engine::Files::ReadAll(path);
        if (!previous || !engine::Files::WriteAtomic(path + ".bak", *previous))
            engine::Log::Error("Could not keep the backup " + path + ".bak: " + LastError(), context);
    }
    errno = 0;
    if (engine::Files::WriteAtomic(path, text)) return true;
    engine::Log::Error("Could not write " + path + ": " + LastError(), context);
    return false;
}

}  // namespace game
