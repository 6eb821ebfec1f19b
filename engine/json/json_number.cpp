/*
 * Converts JSON numbers to C++ types, checking the range before each narrowing cast and giving
 * nothing rather than a clamped value.
 */
#include "engine/json/json_number.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

std::optional<double> FiniteDouble(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double value = j.get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> FiniteFloat(const nlohmann::json& j) {
    std::optional<double> value = FiniteDouble(j);
    // Compared as a double, since casting a value outside float's range is undefined.
    if (!value || std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> IntValue(const nlohmann::json& j) {
    // Unsigned comes first because is_number_integer holds for it too, and 18446744073709551615
    // read as int64 would turn into -1 and pass the range check below. A literal such as 1.0 is a
    // float to the library and gives nothing.
    if (j.is_number_unsigned()) {
        auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto value = j.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace engine
