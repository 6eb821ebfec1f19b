#pragma once
// Command-line options of a game built on the engine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    std::string path;
    double atSeconds = 0;  // real time
};

struct RuntimeOptions {
    bool headless = false;
    bool render = true;   // --no-render: frames are not drawn (faster automated play)
    std::string scene;    // empty: the scene list's first entry
    std::string dataDir;  // empty: the platform's per-user folder
    std::optional<uint32_t> seed;
    std::optional<float> fixedDt;  // headless default: 1/60
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string inputFile;
    std::string traceFile;
    std::string frameTimesFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string contentDir;
    std::vector<std::string> arguments;  // everything after the program name, as given
};

struct ParseResult {
    std::optional<RuntimeOptions> options;
    bool helpRequested = false;
    bool versionRequested = false;
    std::string error;  // set when the arguments are bad
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage(const std::string& program);

}  // namespace engine
