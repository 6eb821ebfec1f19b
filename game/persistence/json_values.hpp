#pragma once
// Typed reads of JSON members for the player's files, and the way their numbers are written.
// A member of the wrong JSON type (or a number out of its field's range) throws
// JsonValueError naming the member, so a loader can report the file as unreadable.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/json_text.hpp"

namespace game {

class JsonValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct JsonKind;

template <>
struct JsonKind<std::string> {
    static constexpr const char* expected = "a string";
    static bool Fits(const nlohmann::json& j) { return j.is_string(); }
};

template <>
struct JsonKind<bool> {
    static constexpr const char* expected = "true or false";
    static bool Fits(const nlohmann::json& j) { return j.is_boolean(); }
};

template <>
struct JsonKind<int> {
    static constexpr const char* expected = "an integer of 32 bits";
    static bool Fits(const nlohmann::json& j) {
        if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        if (!j.is_number_integer()) return false;
        auto v = j.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
};

template <>
struct JsonKind<float> {
    static constexpr const char* expected = "a number of single precision";
    static bool Fits(const nlohmann::json& j) {
        return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
    }
};

// The value converted to T; `what` names it in the error ("\"UsedStars\"").
template <class T>
T JsonAs(const nlohmann::json& j, const std::string& what) {
    if (!JsonKind<T>::Fits(j))
        throw JsonValueError(what + " must be " + JsonKind<T>::expected + ", not " + j.type_name());
    return j.get<T>();
}

// The text as one JSON object (nlohmann::json or ordered_json), or nothing with the problem
// set: not well-formed or nested too deep (and where), or another kind of top level.
template <class Json>
std::optional<Json> ParseObject(std::string_view text, std::string& problem) {
    engine::JsonTextError error;
    std::optional<Json> json;
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>)
        json = engine::ParseOrderedJson(text, error);
    else
        json = engine::ParseJson(text, error);
    if (!json) {
        problem = error.Describe();
    } else if (!json->is_object()) {
        problem = std::string("the top level must be an object, not ") + json->type_name();
        json.reset();
    }
    return json;
}

// The shortest decimal that reads back as the same float ("1", "1.3", "0.5").
std::string ShortestDecimal(float value);
// The double whose shortest decimal is the float's, so that 1.3f is written as 1.3 rather
// than 1.2999999523162842.
double AsWrittenNumber(float value);

}  // namespace game
