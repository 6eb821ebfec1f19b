#pragma once
// Typed reads of JSON members for the player's files, the tables that map a file's members
// onto fields, and the way their numbers are written. A member of the wrong JSON type (or a
// number out of its field's range) throws JsonValueError naming the member, so a loader can
// report the file as unreadable.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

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

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// The value converted to T; `what` names it in the error ("\"UsedStars\""). Enumerations are
// read as their integers, lists entry by entry ("\"CourseIds\"[2]").
template <class T>
T JsonAs(const nlohmann::json& j, const std::string& what) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(JsonAs<std::underlying_type_t<T>>(j, what));
    } else if constexpr (IsList<T>::value) {
        if (!j.is_array()) throw JsonValueError(what + " must be an array, not " + j.type_name());
        T list;
        for (size_t i = 0; i < j.size(); ++i)
            list.push_back(JsonAs<typename T::value_type>(j[i], what + "[" + std::to_string(i) + "]"));
        return list;
    } else {
        if (!JsonKind<T>::Fits(j))
            throw JsonValueError(what + " must be " + JsonKind<T>::expected + ", not " + j.type_name());
        return j.get<T>();
    }
}

// The member `key` of a JSON object converted to T when present, otherwise defaultValue.
template <class T>
T GetJsonValue(const nlohmann::json& json, const std::string& key, T defaultValue) {
    auto it = json.find(key);
    return it == json.end() ? std::move(defaultValue) : JsonAs<T>(*it, '"' + key + '"');
}

// The shortest decimal that reads back as the same float ("1", "1.3", "0.5").
std::string ShortestDecimal(float value);
// The double whose shortest decimal is the float's, so that 1.3f is written as 1.3 rather
// than 1.2999999523162842.
double AsWrittenNumber(float value);

// A field as it is written: floats by their shortest decimal, enumerations as integers.
template <class T>
nlohmann::ordered_json AsWritten(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return AsWrittenNumber(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsList<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& entry : value)
            list.push_back(AsWritten(entry));
        return list;
    } else {
        return value;
    }
}

// One member of a file: its key and the field it maps to.
template <class Owner, class T>
struct FileMember {
    const char* key;
    T Owner::*field;
};

// Sets each field whose member the file holds; the others keep their values.
template <class Owner, class... T>
void ReadMembers(const nlohmann::json& file, const std::tuple<FileMember<Owner, T>...>& members,
                 Owner& owner) {
    std::apply([&](const auto&... m) { ((owner.*m.field = GetJsonValue(file, m.key, owner.*m.field)), ...); },
               members);
}

// Appends every member, in the table's order.
template <class Owner, class... T>
void WriteMembers(const std::tuple<FileMember<Owner, T>...>& members, const Owner& owner,
                  nlohmann::ordered_json& file) {
    std::apply([&](const auto&... m) { ((file[m.key] = AsWritten(owner.*m.field)), ...); }, members);
}

// A file's text as written: one compact line.
std::string CompactText(const nlohmann::ordered_json& file);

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

}  // namespace game
