#pragma once
// Draws a sprite (an image asset) centred on the object.

#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::string Sprite;

    static void Reflect(TypeBuilder<SpriteRenderer>& t) {
        Renderer::Reflect(t);
        t.Field("Sprite", &SpriteRenderer::Sprite);
    }
};

}  // namespace engine
