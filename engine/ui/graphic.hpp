#pragma once
// Base of everything a canvas draws: a colour (what animations and code set), a tint set by
// the widget that owns the graphic (pressed, disabled), and whether it catches the pointer.

#include "engine/core/colorable.hpp"
#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

class RectTransform;
class UiDrawContext;

class Graphic : public Component, public Colorable {
public:
    // Named as its type, so in graphics the type is written engine::Color.
    engine::Color Color = engine::Color::White();
    // Presses on it reach the widget it belongs to; off, the pointer passes through.
    bool RaycastTarget = true;

    const engine::Color& GetColor() const override { return Color; }
    void SetColor(const engine::Color& c) override { Color = c; }
    void SetAlpha(float alpha) { Color.a = alpha; }
    void SetTint(const engine::Color& tint) { tint_ = tint; }
    // The colour it is drawn with: its own, the widget's tint and the canvas's.
    engine::Color DrawColor(const UiDrawContext& context) const;

    RectTransform& rect() const;
    // Whether the point (screen pixels, origin bottom left) lies on it.
    bool Contains(Vec2 point) const;

    void Awake() override;
    virtual void Draw(UiDrawContext& /*context*/) {}

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Color", &Graphic::Color)
            .Field("RaycastTarget", &Graphic::RaycastTarget)
            .Operation("SetAlpha", &Graphic::SetAlpha);
    }

private:
    engine::Color tint_ = engine::Color::White();
};

}  // namespace engine
