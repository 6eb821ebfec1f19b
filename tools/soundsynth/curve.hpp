#pragma once
// A value over time: breakpoints joined by straight lines, flat before the first and after
// the last. Pitch curves hold semitones and cutoff curves octaves (log2 Hz), so straight
// lines sweep evenly by ear.

#include <cstddef>
#include <vector>

namespace soundsynth {

struct Breakpoint {
    double time = 0;
    double value = 0;
};

class Curve {
public:
    // A number is a flat curve.
    Curve(double constant = 0) : points_{{0, constant}} {}
    // Breakpoints in time order; at least one.
    explicit Curve(std::vector<Breakpoint> points) : points_(std::move(points)) {}

    double At(double time) const;
    bool IsConstant() const { return points_.size() == 1; }
    // The same shape over times multiplied by `time_factor` and values shifted by `offset`.
    Curve Transformed(double time_factor, double offset) const;

    const std::vector<Breakpoint>& points() const { return points_; }

private:
    std::vector<Breakpoint> points_;
};

// Reads a curve at times that only go forward, in constant time per read.
class CurveReader {
public:
    explicit CurveReader(const Curve& curve) : points_(curve.points()) {}
    double At(double time);

private:
    const std::vector<Breakpoint>& points_;
    std::size_t segment_ = 0;
};

}  // namespace soundsynth
