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
    Color color = Color::White();
    // Presses on it reach the widget it belongs to; off, the pointer passes through.
    bool raycastTarget = true;

    const Color& GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The colour it is drawn with: its own, the widget's tint and the canvas's.
    Color DrawColor(const UiDrawContext& context) const;

    RectTransform& rect() const;
    // Whether the point (screen pixels, origin bottom left) lies on it.
    bool Contains(Vec2 point) const;

    void Awake() override;
    virtual void Draw(UiDrawContext& /*context*/) {}

    template <class T>
    static void Reflect(TypeBuilder<T>& t) {
        t.Field("Color", &Graphic::color)
            .Field("RaycastTarget", &Graphic::raycastTarget)
            .Operation("SetAlpha", &Graphic::SetAlpha);
    }

private:
    Color tint_ = Color::White();
};

}  // namespace engine
