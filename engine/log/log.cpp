/*
 * Hands each log entry to the registered sinks in the order they were added. Info, Warning and
 * Error go through Write, which packs the level, the message and the context's name into a
 * LogEntry. The sink list is shared by the whole program, and LogCapture is a sink that lives as
 * long as its object.
 */
#include "engine/log/log.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/object/ref.hpp"

namespace engine {

namespace {
struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    // Ids count up and are not reused, so a stale id cannot remove a later sink.
    int nextId = 1;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}

std::string ContextName(const Object* context) {
    return context ? std::string(context->contextName()) : std::string();
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    // Built once and kept until the program ends, so the returned pointers stay valid.
    static const auto names = [] {
        std::array<std::string, kEnumNames<LogLevel>.size()> lower;
        for (std::size_t i = 0; i < lower.size(); ++i)
            for (char c : kEnumNames<LogLevel>[i])
                lower[i] += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }();
    return names[static_cast<std::size_t>(level)].c_str();
}

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
    LogEntry entry{level, message, ContextName(context)};
    // A sink may remove itself while being called: iterate over a copy.
    auto list = sinks().list;
    // A sink removed during this loop still gets this entry; one added gets the next.
    for (auto& [id, sink] : list)
        sink(entry);
}

void Log::Info(const std::string& m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(const std::string& m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(const std::string& m, const Object* c) {
    Write(LogLevel::Error, m, c);
}

int Log::AddSink(Sink sink) {
    int id = sinks().nextId++;
    sinks().list.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& list = sinks().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& e) { return e.first == id; }), list.end());
}

// The sink captures this, which is why the class cannot be copied and the destructor must remove
// it.
LogCapture::LogCapture() : sink_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(const std::string& message) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.message == message; });
}

}  // namespace engine
