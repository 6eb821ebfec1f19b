#pragma once
// A material: a shader for a full-screen pass over a camera's image, a colour and named float
// parameters. Material files live under content/materials/:
//   {"shader": "ScreenFade", "color": "#05060f", "floats": {"_Fade": 0}}
// Every field that holds a material gets its own instance, so setting a parameter changes
// only that holder's material.
//
// Shaders:
//   ScreenFade  covers the image with the colour, by "_Fade": 0 leaves it unchanged, 1 covers
//               it completely.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/types.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

ENGINE_ENUM(Shader, ScreenFade);

class Material {
public:
    std::string path;
    Shader shader = Shader::ScreenFade;
    Color color = Color::Black();

    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    // Draws the pass over an area of the output.
    void Apply(SDL_Renderer* renderer, const SDL_Rect& area) const;

    // Reads a material file; fails through ctx.
    static std::shared_ptr<Material> Load(const std::string& path, LoadContext& ctx);

private:
    std::map<std::string, float, std::less<>> floats_;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the path of a material, or null");
        out = Material::Load(j.get<std::string>(), ctx);
    }
};

}  // namespace engine
