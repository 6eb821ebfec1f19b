/*
 * Adds up a texture offset from game time and hands it to the sprite renderer while that is
 * enabled.
 */
#include "game/effects/scrolling_texture.hpp"

#include "engine/render/sprite_renderer.hpp"

namespace game {

ENGINE_COMPONENT(ScrollingTexture);

void ScrollingTexture::Reflect(engine::TypeBuilder<ScrollingTexture>& t) {
    t.Field("ScrollRate", &ScrollingTexture::ScrollRate);
}

void ScrollingTexture::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ScrollingTexture::Update() {
    // Comes before the enabled test, which is what keeps the phase moving while hidden: a rate of
    // 0.5 adds 1 in 2 s.
    uvOffset += ScrollRate * time().deltaTime();
    if (spriteRenderer && spriteRenderer->enabled()) spriteRenderer->SetTextureOffset(uvOffset);
}

}  // namespace game
