#pragma once
// Scrolls its sprite's texture at a steady rate. The scroll keeps its phase while the sprite
// is switched off, and shows where it stands once it is on again.

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ScrollingTexture : public engine::Component {
public:
    // Texture units (tiles, or whole sprites when not tiled) per second of game time.
    engine::Vec2 ScrollRate{1, 0};

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ScrollingTexture>& t);

private:
    engine::Vec2 uvOffset{0, 0};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace game
