#include "engine/reflect/field_codec.hpp"

#include <cctype>

namespace engine {

float ReadVectorComponent(const nlohmann::json& j, size_t index, LoadContext& ctx) {
    PathScope scope(ctx, index);
    if (!j[index].is_number()) ctx.Fail("expected a number");
    return j[index].get<float>();
}

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; hex && i < s.size(); ++i)
            hex = std::isxdigit(static_cast<unsigned char>(s[i]));
        if (!hex) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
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
