#pragma once
// A full-screen pass of a camera: after everything is drawn (cameras and screen-space
// renderers), the material is applied over the camera's rectangle, cameras in depth order.
// Scene-flow code fades by setting the material's "_Fade" parameter.

#include <memory>

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/material.hpp"

namespace engine {

class ImageEffect : public Component {
public:
    std::shared_ptr<Material> PassMaterial;

    Material* material() const { return PassMaterial.get(); }

    static void Reflect(TypeBuilder<ImageEffect>& t) { t.Field("PassMaterial", &ImageEffect::PassMaterial); }
};

}  // namespace engine
