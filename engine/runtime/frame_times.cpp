#include "engine/runtime/frame_times.hpp"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Milliseconds to the microsecond: enough for frame times, and short lines.
double Milliseconds(double seconds) {
    return static_cast<double>(static_cast<long long>(seconds * 1e6 + 0.5)) / 1e3;
}
}  // namespace

void FrameTimes::Write(const FrameTiming& timing) {
    nlohmann::ordered_json line = {{"frame", timing.frame},
                                   {"total", Milliseconds(timing.total())},
                                   {"update", Milliseconds(timing.update)},
                                   {"draw", Milliseconds(timing.draw)},
                                   {"present", Milliseconds(timing.present)},
                                   {"pace", Milliseconds(timing.pace)}};
    // Written out at once, like the trace: a run that is killed keeps its frames.
    out_ << line.dump() << '\n';
    out_.flush();
}

}  // namespace engine
