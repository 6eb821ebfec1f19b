#pragma once
// The game played headless by its executable from a script of timed input, with a fresh data
// folder; the run's exit code, trace and output are read back. Scripts are built with the
// helpers below (times in seconds of real time, places as fractions of the 1280 x 720 screen
// from the bottom left).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
};

class ScriptedGame {
public:
    // Runs the executable with the script and further arguments (such as "--scene X --seconds 5");
    // the data folder starts empty on every run.
    GameRun Play(const nlohmann::json& script, const std::string& arguments) {
        std::filesystem::remove_all(dir.File("data"));
        std::filesystem::remove(dir.File("trace.jsonl"));
        std::ofstream(dir.File("input.json")) << script.dump();
        std::string command = std::string(COMETSHOT_EXECUTABLE) + " --headless --input " +
                              dir.File("input.json") + " --trace " + dir.File("trace.jsonl") +
                              " --data-dir " + dir.File("data") + " " + arguments + " > " +
                              dir.File("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
        std::ifstream trace(dir.File("trace.jsonl"));
        for (std::string line; std::getline(trace, line);)
            run.trace.push_back(nlohmann::json::parse(line));
        return run;
    }
    // What the last run printed.
    std::string Output() const {
        std::ostringstream text;
        text << std::ifstream(dir.File("out.txt")).rdbuf();
        return text.str();
    }
    nlohmann::json ReadJson(const std::string& name) const {
        return nlohmann::json::parse(std::ifstream(dir.File(name)));
    }

    TempDir dir;
};

// A tap at a place of the screen: pressed, then released 0.05 s later.
inline void Click(nlohmann::json& script, double at, const nlohmann::json& where) {
    script.push_back({{"at", at}, {"pointer", where}, {"press", "Tap"}});
    script.push_back({{"at", at + 0.05}, {"release", "Tap"}});
}

// A named button ("Menu", "Submit", "Right", ...) pressed, then released 0.05 s later.
inline void Key(nlohmann::json& script, double at, const std::string& button) {
    script.push_back({{"at", at}, {"press", button}});
    script.push_back({{"at", at + 0.05}, {"release", button}});
}

// The events, later by `offset` seconds, appended to the script.
inline void AppendLater(nlohmann::json& script, const nlohmann::json& events, double offset) {
    for (nlohmann::json e : events) {
        e["at"] = e["at"].get<double>() + offset;
        script.push_back(std::move(e));
    }
}

// The real time of the n-th trace line (from 1) that matches.
template <class F>
std::optional<double> RealTimeOf(const std::vector<nlohmann::json>& trace, F&& matches, int n = 1) {
    for (const nlohmann::json& line : trace)
        if (matches(line) && --n == 0) return line["realTime"].get<double>();
    return std::nullopt;
}

inline bool IsEvent(const nlohmann::json& line, const char* event) {
    return line.value("event", "") == event;
}
inline bool IsSceneLoad(const nlohmann::json& line, const char* scene) {
    return line.value("scene", "") == scene;
}
inline bool IsDialogOpened(const nlohmann::json& line, const char* dialog) {
    return IsEvent(line, "OnModalDialogOpened") && line["args"]["dialog"] == dialog;
}
// A fade that covers the screen (0 to 1) or uncovers it (1 to 0).
inline bool IsFade(const nlohmann::json& line, int from, int to) {
    return line.contains("fade") && line["fade"]["from"] == from && line["fade"]["to"] == to;
}

}  // namespace testing_support
