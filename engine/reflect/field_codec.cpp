/*
 * Reads the field values that need more than one JSON form, and holds the checks shared by the
 * other readers. Problems go to LoadContext::Fail, which throws, so the code after a check can
 * rely on it.
 */
#include "engine/reflect/field_codec.hpp"

#include <cctype>

namespace engine {

float ReadVectorComponent(const nlohmann::json& j, size_t index, LoadContext& ctx) {
    // The scope adds the index to the error's pointer. Callers check the array's size first, since
    // indexing a const json array past its end is undefined.
    PathScope scope(ctx, index);
    float value = 0;
    FieldCodec<float>::Read(value, j[index], ctx);
    return value;
}

void FieldCodec<OperationArgument>::Read(OperationArgument& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Integers are tested before is_number, which holds for them too: 5 is stored as an int,
        // 5.0 as a float.
        int value = 0;
        FieldCodec<int>::Read(value, j, ctx);
        out = value;
    } else if (j.is_number()) {
        float value = 0;
        FieldCodec<float>::Read(value, j, ctx);
        out = value;
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_null()) {
        out = std::monostate{};
    } else {
        ctx.Fail("expected true, false, a number or a string");
    }
}

void CheckListSize(const nlohmann::json& list, size_t most, LoadContext& ctx) {
    if (list.size() > most)
        ctx.Fail("a list of " + std::to_string(list.size()) + " items; at most " + std::to_string(most) +
                 " are allowed here");
}

void RequireAsset(const std::string& path, LoadContext& ctx) {
    if (!ctx.assets().Exists(path)) ctx.Fail("the asset \"" + path + "\" does not exist");
}

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Length and digits are checked before any conversion, because stoi alone would accept a
        // pair such as "+f" and throw its own exception on "zz".
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; hex && i < s.size(); ++i)
            hex = std::isxdigit(static_cast<unsigned char>(s[i]));
        if (!hex) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // For "#ff8000", byte(1) is 255/255 = 1, byte(3) is 128/255, about 0.502, and byte(5) is
        // 0; with no fourth pair, alpha is 1.
        auto byte = [&](size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected a colour [r, g, b, a] or \"#rrggbb\"");
    out = {ReadVectorComponent(j, 0, ctx), ReadVectorComponent(j, 1, ctx), ReadVectorComponent(j, 2, ctx),
           j.size() == 4 ? ReadVectorComponent(j, 3, ctx) : 1.0f};
}

}  // namespace engine
