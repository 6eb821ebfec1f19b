#pragma once
// Tints a vector graphic between Color0 (at Value 0) and Color1 (at 1). A ValueOverTime other
// than 0 moves Value by itself (a flare that fades); at 0 the renderer ends on exactly Color0,
// set once, so other tints are left alone while it rests.

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class SvgRenderer;
}

namespace game {

class Colorize : public engine::Component {
public:
    engine::Ref<engine::SvgRenderer> Renderer;
    engine::Color Color0 = engine::Color::White();
    engine::Color Color1 = engine::Color::White();
    float Value = 0;
    // Change of Value per second of game time; 0 holds it.
    float ValueOverTime = 0;

    void Update() override;

    static void Reflect(engine::TypeBuilder<Colorize>& t);

private:
    bool isColor0 = false;
};

}  // namespace game
