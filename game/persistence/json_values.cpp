#include "game/persistence/json_values.hpp"

#include <charconv>

namespace game {

std::string ShortestDecimal(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

double AsWrittenNumber(float value) {
    std::string text = ShortestDecimal(value);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

}  // namespace game
