#pragma once
// The log: three levels, an optional context object, any number of sinks. Standard error and
// the log file are sinks installed by the runtime; tests install a LogCapture to check the
// exact messages the game writes.

#include <functional>
#include <string>
#include <vector>

#include "engine/enums/named_enum.hpp"

namespace engine {

class Object;

ENGINE_ENUM(LogLevel, Info, Warning, Error);
// The level's name in lower case ("warning"), as log lines show it.
const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const Object* context = nullptr);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every entry while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(const std::string& message) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_;
};

}  // namespace engine
