#pragma once
// The frame-time recorder (--frame-times FILE): one JSON object per frame with the frame's
// number (as the trace numbers it) and the wall-clock milliseconds it took, in all ("total",
// from its start to the next frame's) and by part: "update" (input, clocks, physics, the
// components and the end of the frame, scene loads included), "draw", "present" and "pace"
// (the wait for the frame's due time in a window).

#include <fstream>
#include <string>

namespace engine {

struct FrameTiming {
    long long frame = 0;
    double update = 0, draw = 0, present = 0, pace = 0;  // seconds
    double total() const { return update + draw + present + pace; }
};

class FrameTimes {
public:
    explicit FrameTimes(const std::string& path) : out_(path) {}
    bool ok() const { return static_cast<bool>(out_); }
    void Write(const FrameTiming& timing);

private:
    std::ofstream out_;
};

}  // namespace engine
