#pragma once
// JSON text as every reader of the game parses it: nesting is limited to JsonMaxDepth levels
// of arrays and objects, checked in one pass over the text before the parser (or anything
// recursive that walks the value afterwards) sees it. A problem comes back as its text and
// byte position, for the caller to build its own error from. Depends on nlohmann/json only.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects a JSON text may have; the outermost counts 1.
inline constexpr int JsonMaxDepth = 256;

struct JsonTextError {
    // "not well-formed JSON", "nested deeper than 256 levels", "a number is too large for JSON"
    std::string problem;
    // Where: the byte that shows it, counting from 1 (0 when no position applies).
    std::size_t byte = 0;

    // The problem with its position: "not well-formed JSON (at byte 18)".
    std::string Describe() const;
};

// The value of the text, or nothing with `error` set.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonTextError& error);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonTextError& error);
// The value of an authored file's text (content, input scripts); a problem throws ContentError
// naming the file.
nlohmann::json ParseFileJson(std::string_view text, const std::string& file);

}  // namespace engine
