#pragma once
// Reading the members of a content object through the field codecs, with the member's name in
// the place an error names.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/field_codec.hpp"
#include "engine/reflect/load_context.hpp"

namespace engine {

// Leaves `out` as it is and answers false when the member is absent.
template <class T>
bool ReadMember(const nlohmann::json& object, const char* name, T& out, LoadContext& ctx) {
    auto it = object.find(name);
    if (it == object.end()) return false;
    PathScope scope(ctx, std::string(name));
    FieldCodec<T>::Read(out, *it, ctx);
    return true;
}

template <class T>
void ReadRequiredMember(const nlohmann::json& object, const char* name, T& out, LoadContext& ctx) {
    if (!ReadMember(object, name, out, ctx)) ctx.Fail(std::string("\"") + name + "\" is missing");
}

// An error about a member's value, placed at the member.
[[noreturn]] inline void FailAtMember(LoadContext& ctx, const char* name, const std::string& problem) {
    PathScope scope(ctx, std::string(name));
    ctx.Fail(problem);
}

}  // namespace engine
