#include "engine/runtime/options.hpp"

#include <charconv>

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(text, &used);
            if (used != text.size()) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}
}  // namespace

std::string Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless               no window and no audio device; fixed frame times\n"
           "  --no-render              do not draw frames (faster automated play)\n"
           "  --scene NAME             start in this scene instead of the scene list's first\n"
           "  --data-dir DIR           the folder for save, settings and log files\n"
           "  --seed N                 seed the random numbers\n"
           "  --fixed-dt S             every frame lasts S seconds (headless default 1/60)\n"
           "  --frames N               stop after N frames\n"
           "  --seconds S              stop after S seconds of real time\n"
           "  --input FILE             play the timed input events of a JSON file\n"
           "  --trace FILE             write events, scene loads and log lines as JSON lines\n"
           "  --screenshot FILE@S      write a PNG of the frame at S seconds (repeatable)\n"
           "  --content DIR            read content from DIR\n"
           "  --help                   show this message\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    RuntimeOptions o;
    o.arguments = args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            result.helpRequested = true;
            return result;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-render") {
            o.render = false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return result;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return result;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return result;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return result;
        } else if (a == "--seed") {
            uint32_t seed;
            if (!value(v)) return result;
            if (!ParseNumber(v, seed)) return result.error = "--seed needs a whole number, not " + v, result;
            o.seed = seed;
        } else if (a == "--fixed-dt") {
            float dt;
            if (!value(v)) return result;
            if (!ParseNumber(v, dt) || !(dt > 0 && dt <= 1))
                return result.error = "--fixed-dt needs seconds between 0 and 1, not " + v, result;
            o.fixedDt = dt;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return result;
            if (!ParseNumber(v, n) || n < 0) return result.error = "--frames needs a count, not " + v, result;
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return result;
            if (!ParseNumber(v, s) || s < 0)
                return result.error = "--seconds needs seconds, not " + v, result;
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return result;
            size_t at = v.rfind('@');
            double s;
            if (at == std::string::npos || at == 0 || !ParseNumber(v.substr(at + 1), s) || s < 0)
                return result.error = "--screenshot needs FILE@SECONDS, not " + v, result;
            o.screenshots.push_back({v.substr(0, at), s});
        } else if (!a.empty() && a[0] == '+') {
            // Platform switches such as +noautores are kept in the arguments for the game.
        } else {
            result.error = "unknown option " + a;
            return result;
        }
    }
    if (!o.render && !o.screenshots.empty()) {
        result.error = "--screenshot needs frames to be drawn: drop --no-render";
        return result;
    }
    result.options = std::move(o);
    return result;
}

}  // namespace engine
