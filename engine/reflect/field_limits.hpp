#pragma once
// What an authored field accepts beyond its type, declared once with the field:
//   t.Field("Radius", &CircleCollider2D::Radius, Limits::Positive());
//   t.Field("Points", &EdgeCollider2D::Points, Limits::Items(kMaxEdgePoints));
// Its numbers (the number, each component of a vector, each number of a list) lie in the range,
// and a list holds at most maxItems; any other value is a content error at the field.

#include <cstddef>
#include <limits>
#include <string>

namespace engine {

// Every authored list holds at most this many items unless its field allows fewer.
inline constexpr size_t kMaxListItems = 10000;

struct Limits {
    double min = -static_cast<double>(std::numeric_limits<float>::max());
    double max = static_cast<double>(std::numeric_limits<float>::max());
    bool aboveMin = false;  // min itself is excluded
    size_t maxItems = kMaxListItems;

    static constexpr Limits Positive() { return {0, FloatMax(), true}; }
    static constexpr Limits NonNegative() { return {0, FloatMax()}; }
    static constexpr Limits AtLeast(double low) { return {low, FloatMax()}; }
    static constexpr Limits Between(double low, double high) { return {low, high}; }
    // Above low, up to high.
    static constexpr Limits AboveUpTo(double low, double high) { return {low, high, true}; }
    static constexpr Limits Items(size_t most) { return {-FloatMax(), FloatMax(), false, most}; }

    bool Admits(double value) const { return (aboveMin ? value > min : value >= min) && value <= max; }
    // "above 0", "0 or more", "between 0 and 1", ...
    std::string Describe() const;

private:
    static constexpr double FloatMax() { return static_cast<double>(std::numeric_limits<float>::max()); }
};

}  // namespace engine
