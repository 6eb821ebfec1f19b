#pragma once
// Numbers of authored files as the game holds them. JSON itself allows numbers beyond what a
// float or an int can hold; those are no values to play with.

#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

// A JSON number as a finite float; nothing for other values and for numbers out of a float's range.
std::optional<float> FiniteFloat(const nlohmann::json& j);
// A JSON number as a finite double; nothing for other values.
std::optional<double> FiniteDouble(const nlohmann::json& j);
// A JSON integer that fits an int; nothing for other values.
std::optional<int> IntValue(const nlohmann::json& j);

}  // namespace engine
