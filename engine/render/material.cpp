/*
 * Reads materials from JSON and paints their effect over a rectangle of the output. Load builds a
 * fresh instance on each call and passes the named numbers through SetFloat into a map; Apply
 * picks the drawing by shader and reads its parameters back with GetFloat. Parameter names are not
 * checked against the shader, so a misspelt one is stored and has no effect.
 */
#include "engine/render/material.hpp"

#include "engine/assets/assets.hpp"
#include "engine/render/quad_drawing.hpp"

namespace engine {

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    // The lookup takes the view as it is, so only a name not yet in the map is copied into a
    // string.
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

void Material::Apply(SDL_Renderer* renderer, const SDL_Rect& area) const {
    switch (shader) {
        case Shader::ScreenFade: {
            // The fade scales the colour's own alpha: 0.8 with a fade of 0.5 covers at 0.4. A fade
            // never set reads as 0 and draws nothing.
            SDL_Color c = ToSdlColor({color.r, color.g, color.b, color.a * Clamp01(GetFloat("_Fade"))});
            if (c.a == 0) return;
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &area);
            return;
        }
    }
}

std::shared_ptr<Material> Material::Load(const std::string& path, LoadContext& ctx) {
    RequireAsset(path, ctx);
    nlohmann::json file = ctx.assets().ReadJson(path);
    // From here on failures are reported against the material's own path rather than the caller's
    // context.
    LoadContext fileCtx(ctx.world(), path);
    if (!file.is_object()) fileCtx.Fail("a material is one JSON object");
    static constexpr std::string_view kMaterialMembers[] = {"shader", "color", "floats"};
    fileCtx.RejectUnknownMembers(file, kMaterialMembers, "a material");
    auto material = std::make_shared<Material>();
    material->path = path;
    for (auto& [key, value] : file.items()) {
        PathScope scope(fileCtx, key);
        if (key == "shader") {
            FieldCodec<Shader>::Read(material->shader, value, fileCtx);
        } else if (key == "color") {
            FieldCodec<Color>::Read(material->color, value, fileCtx);
        } else if (key == "floats") {
            if (!value.is_object()) fileCtx.Fail("expected an object of named numbers");
            for (auto& [name, number] : value.items()) {
                PathScope inner(fileCtx, name);
                float v = 0;
                FieldCodec<float>::Read(v, number, fileCtx);
                material->SetFloat(name, v);
            }
        }
    }
    return material;
}

}  // namespace engine
