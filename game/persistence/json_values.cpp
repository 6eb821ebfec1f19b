/*
 * Writes floats and whole JSON files as text.
 */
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

// The replace handler puts a substitute character where a string is not valid UTF-8; the default
// handler would throw and the file would not be written.
std::string CompactText(const nlohmann::ordered_json& file) {
    return file.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
