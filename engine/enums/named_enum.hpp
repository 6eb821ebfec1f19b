#pragma once
// Enumerations whose values have names, for content files (by name or by number) and the
// trace. ENGINE_ENUM declares the enumeration and its names in one go, in its namespace:
//   ENGINE_ENUM(Team, None, Player, AI);   // enum class Team { None, Player, AI }
// Each value is its name's position from 0, so new names go at the end (content may give a
// value by its number). Entries are plain names: an explicit value does not compile.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace enum_names {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
constexpr bool IsNameStart(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Calls f with each entry of a comma-separated list, trimmed; a trailing comma adds none.
template <class F>
constexpr void ForEachEntry(std::string_view list, F f) {
    while (true) {
        std::size_t comma = list.find(',');
        f(Trim(list.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
        if (Trim(list).empty()) return;
    }
}

constexpr bool IsName(std::string_view s) {
    if (s.empty() || !IsNameStart(s.front())) return false;
    for (char c : s)
        if (!IsNameChar(c)) return false;
    return true;
}

// Whether the list holds at least one entry and every entry is a plain name.
constexpr bool IsNameList(std::string_view list) {
    bool plain = true;
    ForEachEntry(list, [&plain](std::string_view entry) { plain = plain && IsName(entry); });
    return plain;
}

constexpr std::size_t Count(std::string_view list) {
    std::size_t count = 0;
    ForEachEntry(list, [&count](std::string_view) { ++count; });
    return count;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> Split(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t i = 0;
    ForEachEntry(list, [&](std::string_view entry) { names[i++] = entry; });
    return names;
}

}  // namespace enum_names

// An enumeration declared with ENGINE_ENUM (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNamesOf(e);
};

// The names in value order.
template <NamedEnum E>
inline constexpr auto kEnumNames = EnumNamesOf(E{});

// The value's name, or its number for a value without one.
template <NamedEnum E>
std::string EnumName(E value) {
    auto index = static_cast<std::size_t>(value);
    if (index < kEnumNames<E>.size()) return std::string(kEnumNames<E>[index]);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < kEnumNames<E>.size(); ++i)
        if (kEnumNames<E>[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The value of that number, if the enumeration names one.
template <NamedEnum E>
std::optional<E> EnumFromValue(long long number) {
    if (number < 0 || number >= static_cast<long long>(kEnumNames<E>.size())) return std::nullopt;
    return static_cast<E>(number);
}

}  // namespace engine

#define ENGINE_ENUM(Name, ...)                                                                       \
    enum class Name { __VA_ARGS__ };                                                                 \
    [[maybe_unused]] constexpr auto EnumNamesOf(Name) {                                              \
        return ::engine::enum_names::Split<::engine::enum_names::Count(#__VA_ARGS__)>(#__VA_ARGS__); \
    }                                                                                                \
    static_assert(::engine::enum_names::IsNameList(#__VA_ARGS__),                                    \
                  "ENGINE_ENUM(" #Name ", ...) takes plain names: each value is its name's position")
