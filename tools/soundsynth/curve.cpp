/*
 * Evaluates breakpoint curves: CurveReader remembers the segment it last reached, so its times
 * must not go backwards, while Curve::At starts a fresh reader for each lookup.
 */
#include "soundsynth/curve.hpp"

namespace soundsynth {

namespace {

// `time` lies in [a.time, b.time), and b.time > a.time.
double Interpolate(const Breakpoint& a, const Breakpoint& b, double time) {
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

}  // namespace

double Curve::At(double time) const {
    CurveReader reader(*this);
    return reader.At(time);
}

Curve Curve::Transformed(double time_factor, double offset) const {
    std::vector<Breakpoint> points = points_;
    for (Breakpoint& p : points) {
        p.time *= time_factor;
        p.value += offset;
    }
    return Curve(std::move(points));
}

double CurveReader::At(double time) {
    if (time <= points_.front().time) return points_.front().value;
    // Passing every breakpoint at or before `time` leaves the next one strictly later, so
    // Interpolate never divides by zero, even where two points share a time.
    while (segment_ + 1 < points_.size() && points_[segment_ + 1].time <= time)
        ++segment_;
    if (segment_ + 1 == points_.size()) return points_.back().value;
    return Interpolate(points_[segment_], points_[segment_ + 1], time);
}

}  // namespace soundsynth
