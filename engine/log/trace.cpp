/*
 * Writes JSON lines to a file and registers a log sink, so that log entries land there among the
 * lines passed to Write directly.
 */
#include "engine/log/trace.hpp"

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

Trace::Trace(const std::string& path, const Time& time) : out_(path), time_(time) {
    logSink_ = Log::AddSink([this](const LogEntry& e) {
        nlohmann::json line = {{"log", LogLevelName(e.level)}, {"message", e.message}};
        if (!e.context.empty()) line["context"] = e.context;
        Write(std::move(line));
    });
}

Trace::~Trace() {
    Log::RemoveSink(logSink_);
}

void Trace::Write(nlohmann::json line) {
    // Set last, so these stamps replace any such keys already in line.
    line["frame"] = time_.frameCount();
    line["time"] = time_.time();
    line["realTime"] = time_.unscaledTime();
    out_ << line.dump() << '\n';
    out_.flush();
}

}  // namespace engine
