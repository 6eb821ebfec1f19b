#include "engine/json/json_text.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/json/content_error.hpp"

namespace engine {

namespace {

// Calls visit(index) for every byte outside string literals until it returns false. Strings
// are skipped by the JSON rules (a backslash escapes the next byte), so in well-formed text
// the bytes visited are exactly the structure and the literals.
template <class Visit>
void ForEachByteOutsideStrings(std::string_view text, Visit visit) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (!visit(i)) {
            return;
        }
    }
}

// The first opening bracket beyond the depth limit.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    std::optional<std::size_t> at;
    int depth = 0;
    ForEachByteOutsideStrings(text, [&](std::size_t i) {
        char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > JsonMaxDepth) {
                at = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
        return true;
    });
    return at;
}

bool IsNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The first number literal that does not fit a double (the parser names none).
std::optional<std::size_t> OverflowingNumberAt(std::string_view text) {
    std::optional<std::size_t> at;
    ForEachByteOutsideStrings(text, [&](std::size_t i) {
        if (!IsNumberByte(text[i]) || (i > 0 && IsNumberByte(text[i - 1]))) return true;
        std::size_t end = i;
        while (end < text.size() && IsNumberByte(text[end]))
            ++end;
        std::string literal(text.substr(i, end - i));
        if (std::isinf(std::strtod(literal.c_str(), nullptr))) {
            at = i;
            return false;
        }
        return true;
    });
    return at;
}

template <class Json>
std::optional<Json> Parse(std::string_view text, JsonTextError& error) {
    if (auto at = TooDeepAt(text)) {
        error = {"nested deeper than " + std::to_string(JsonMaxDepth) + " levels", *at + 1};
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error = {"not well-formed JSON", e.byte};
    } catch (const nlohmann::json::out_of_range&) {
        std::optional<std::size_t> at = OverflowingNumberAt(text);
        error = {"a number is too large for JSON", at ? *at + 1 : 0};
    }
    return std::nullopt;
}

}  // namespace

std::string JsonTextError::Describe() const {
    return byte == 0 ? problem : problem + " (at byte " + std::to_string(byte) + ")";
}

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonTextError& error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonTextError& error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

nlohmann::json ParseFileJson(std::string_view text, const std::string& file) {
    JsonTextError error;
    std::optional<nlohmann::json> json = ParseJson(text, error);
    if (!json) throw ContentError(file, "", error.Describe());
    return std::move(*json);
}

}  // namespace engine
