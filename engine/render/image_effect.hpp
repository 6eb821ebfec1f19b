#pragma once
// A full-screen pass with an authored material (see FullScreenPass). Scene-flow code fades by
// setting the material's "_Fade" parameter.

#include <memory>

#include "engine/reflect/registry.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/material.hpp"

namespace engine {

class ImageEffect : public FullScreenPass {
public:
    std::shared_ptr<Material> PassMaterial;

    Material* material() const { return PassMaterial.get(); }
    const Material* PreparePass() override { return PassMaterial.get(); }

    static void Reflect(TypeBuilder<ImageEffect>& t) { t.Field("PassMaterial", &ImageEffect::PassMaterial); }
};

}  // namespace engine
