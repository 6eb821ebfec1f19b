/*
 * Parses the command line into RuntimeOptions and prints the matching help. ParseCommandLine walks
 * the arguments once, taking an option's value from the argument after it, and stops at the first
 * error or at a request for help or the version. Numbers go through the NumberOption constants,
 * which hold the accepted range for the check, the error message and the help text alike. The
 * options are filled in only when everything was accepted.
 */
#include "engine/runtime/options.hpp"

#include <charconv>
#include <sstream>

#include "engine/content/scene_name.hpp"

namespace engine {

namespace {
// A whole text as a number, written as on the command line in any locale: no spaces, no plus.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 with ptr at
    // the x; requiring ptr at the end refuses it. Empty text and numbers too large for T come back
    // as an error code.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

template <class T>
std::string Text(T number) {
    // Streams print a double with six significant digits: 86400 and 0.001 come out whole, but a
    // limit like 1234567 would show as 1.23457e+06.
    std::ostringstream s;
    s << number;
    return s.str();
}

// A numeric option and the numbers it accepts, lowest to highest.
template <class T>
struct NumberOption {
    const char* needs;  // what the error says the option needs, before the range
    T lowest, highest;

    // Never NaN or infinite: those are outside every range.
    std::optional<T> Read(const std::string& text) const {
        T number{};
        // Both ends of the range are accepted. Every comparison with NaN is false, so "nan" falls
        // through to nullopt.
        if (ParseNumber(text, number) && number >= lowest && number <= highest) return number;
        return std::nullopt;
    }
    std::string Range() const { return Text(lowest) + " to " + Text(highest); }
    std::string Error(const std::string& text) const {
        return std::string(needs) + " from " + Range() + ", not " + text;
    }
};

// A run stops, and is shot, within a day; a frame lasts from a millisecond (so that a run's
// seconds pass) to a second.
constexpr double kLongestRunSeconds = 86'400;
constexpr NumberOption<uint32_t> kSeed{"--seed needs a whole number", 0, UINT32_MAX};
constexpr NumberOption<double> kFixedDt{"--fixed-dt needs seconds", 0.001, 1};
constexpr NumberOption<long long> kFrames{"--frames needs a count of frames", 0, 100'000'000};
constexpr NumberOption<double> kSeconds{"--seconds needs seconds", 0, kLongestRunSeconds};
constexpr NumberOption<double> kScreenshotTime{"--screenshot needs FILE@SECONDS with seconds", 0,
                                               kLongestRunSeconds};
}  // namespace

std::string Usage(const std::string& program) {
    std::ostringstream s;
    s << "Usage: " << program << " [options]\n"
      << "  --headless               no window and no audio device; fixed frame times\n"
      << "  --no-render              do not draw frames (faster automated play)\n"
      << "  --scene NAME             start in this scene instead of the scene list's first\n"
      << "  --data-dir DIR           the folder for save, settings and log files\n"
      << "  --seed N                 seed the random numbers (" << kSeed.Range() << ")\n"
      << "  --fixed-dt S             every frame lasts S seconds, " << kFixedDt.Range()
      << " (headless default 1/60)\n"
      << "  --frames N               stop after N frames (" << kFrames.Range() << ")\n"
      << "  --seconds S              stop after S seconds of real time (" << kSeconds.Range() << ")\n"
      << "  --input FILE             play the timed input events of a JSON file\n"
      << "  --trace FILE             write events, scene loads and log lines as JSON lines\n"
      << "  --frame-times FILE       write each frame's wall-clock times as JSON lines\n"
      << "  --screenshot FILE@S      write a PNG of the frame at S seconds, " << kScreenshotTime.Range()
      << " (repeatable)\n"
      << "  --content DIR            read content from DIR\n"
      << "  --version                show the version\n"
      << "  --help                   show this message\n";
    return s.str();
}

// Of an option given twice the last value counts, except for --screenshot, which adds to a list. A
// result without options means help, version or an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    RuntimeOptions o;
    o.arguments = args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. The value is taken
        // whatever it looks like: "--trace --headless" traces to a file named --headless and
        // leaves the run in a window.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Returns at once, so arguments after --help are not checked, while a bad one before it
        // has already been reported.
        if (a == "--help" || a == "-h") {
            result.helpRequested = true;
            return result;
        } else if (a == "--version") {
            result.versionRequested = true;
            return result;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-render") {
            o.render = false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return result;
            // Only the form of the name is tested here; Runtime::Run finds out whether such a
            // scene exists.
            if (!IsSceneName(o.scene)) {
                result.error = "--scene needs the name of a scene, not " + o.scene + ": " + SceneNameRule;
                return result;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return result;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return result;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesFile)) return result;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return result;
        } else if (a == "--seed") {
            if (!value(v)) return result;
            // The assignment's result is tested for holding a value, not for being nonzero, so
            // --seed 0 is a valid seed. The comma expression sets the error and then returns
            // result.
            if (!(o.seed = kSeed.Read(v))) return result.error = kSeed.Error(v), result;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return result;
            std::optional<double> dt = kFixedDt.Read(v);
            if (!dt) return result.error = kFixedDt.Error(v), result;
            // The range is checked in double precision before the value is narrowed.
            o.fixedDt = static_cast<float>(*dt);
        } else if (a == "--frames") {
            if (!value(v)) return result;
            if (!(o.frames = kFrames.Read(v))) return result.error = kFrames.Error(v), result;
        } else if (a == "--seconds") {
            if (!value(v)) return result;
            if (!(o.seconds = kSeconds.Read(v))) return result.error = kSeconds.Error(v), result;
        } else if (a == "--screenshot") {
            if (!value(v)) return result;
            size_t at = v.rfind('@');
            std::optional<double> time;
            // A missing @ or an empty file name leaves time unset, which gives the same error as a
            // bad number.
            if (at != std::string::npos && at > 0) time = kScreenshotTime.Read(v.substr(at + 1));
            if (!time) return result.error = kScreenshotTime.Error(v), result;
            o.screenshots.push_back({v.substr(0, at), *time});
        } else if (!a.empty() && a[0] == '+') {
            // Platform switches such as +noautores are kept in the arguments for the game.
        } else {
            result.error = "unknown option " + a;
            return result;
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (!o.render && !o.screenshots.empty()) {
        result.error = "--screenshot needs frames to be drawn: drop --no-render";
        return result;
    }
    result.options = std::move(o);
    return result;
}

}  // namespace engine
