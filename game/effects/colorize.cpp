/*
 * Blends a renderer's tint by Value each frame, and stops writing once Value has come to rest at
 * 0.
 */
#include "game/effects/colorize.hpp"

#include "engine/render/svg_renderer.hpp"

namespace game {

ENGINE_COMPONENT(Colorize);

void Colorize::Reflect(engine::TypeBuilder<Colorize>& t) {
    t.Field("Renderer", &Colorize::Renderer)
        .Field("Color0", &Colorize::Color0)
        .Field("Color1", &Colorize::Color1)
        .Field("Value", &Colorize::Value, engine::Limits::Between(0, 1));
}

void Colorize::Update() {
    if (!Renderer) return;
    // Clamping lands on exactly 0, so this test is reliable. ValueOverTime acts only inside this
    // branch: a positive rate can't lift Value off 0 until something else sets it.
    if (Value != 0) {
        if (ValueOverTime != 0) Value = engine::Clamp01(Value + ValueOverTime * time().deltaTime());
        isColor0 = false;
        Renderer->SetColor(engine::Lerp(Color0, Color1, engine::Clamp01(Value)));
    } else if (!isColor0) {
        Renderer->SetColor(Color0);
        isColor0 = true;
    }
}

}  // namespace game
