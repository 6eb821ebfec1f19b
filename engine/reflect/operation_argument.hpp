#pragma once
// The one argument an operation called by name may take: none, a bool, an int, a float or a
// string (what buttons, sliders and animation events can pass).

#include <string>
#include <variant>

namespace engine {

using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace engine
