#pragma once
// Names of enumeration values, for content files (by name or by value) and the trace.
// Declare them once, at global scope, next to the enumeration:
//   ENGINE_ENUM(game::Team, {"None", game::Team::None}, {"Player", game::Team::Player})

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTraits;  // specialised by ENGINE_ENUM: static constexpr EnumEntry<E> entries[]

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries;
};

template <NamedEnum E>
std::string EnumName(E value) {
    for (auto& e : EnumTraits<E>::entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto& e : EnumTraits<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value of that number, if the enumeration names one.
template <NamedEnum E>
std::optional<E> EnumFromValue(long long number) {
    for (auto& e : EnumTraits<E>::entries)
        if (static_cast<long long>(e.value) == number) return e.value;
    return std::nullopt;
}

}  // namespace engine

#define ENGINE_ENUM(Type, ...)                                              \
    template <>                                                             \
    struct engine::EnumTraits<Type> {                                       \
        static constexpr engine::EnumEntry<Type> entries[] = {__VA_ARGS__}; \
    }
