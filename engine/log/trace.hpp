#pragma once
// The trace: one JSON object per line, each stamped with the frame number, game time and real
// time. Scene loads, log lines and the game's event broadcasts are written to it; automated
// checks read it back.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Time;

class Trace {
public:
    Trace(const std::string& path, const Time& time);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool ok() const { return static_cast<bool>(out_); }
    void Write(nlohmann::json line);

private:
    std::ofstream out_;
    const Time& time_;
    int logSink_;
};

}  // namespace engine
