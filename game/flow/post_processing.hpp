#pragma once
// The scene's fade pass, on the camera: covers the camera's image with the Fade material's
// colour by FadeValue (0 clear, 1 covered), written by the FadeController. Without a material
// the pass draws nothing. The material takes the value as the frame is drawn.

#include <memory>
#include <string_view>

#include "engine/reflect/registry.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/material.hpp"

namespace game {

class PostProcessing : public engine::FullScreenPass {
public:
    // The material's float that sets how much it covers.
    static constexpr std::string_view FadeParameter = "_Fade";

    std::shared_ptr<engine::Material> Fade;
    float FadeValue = 0;

    const engine::Material* PreparePass() override;

    static void Reflect(engine::TypeBuilder<PostProcessing>& t) {
        t.Field("Fade", &PostProcessing::Fade).Field("FadeValue", &PostProcessing::FadeValue);
    }
};

}  // namespace game
