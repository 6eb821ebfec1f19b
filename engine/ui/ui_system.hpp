#pragma once
// The user interface's share of each frame, run right after the frame's input is applied (the
// presentation calls ProcessInput): lays the canvases out for the screen, finds what the
// pointer presses (the topmost graphic catching the pointer: canvases of higher order first,
// and within a canvas the last drawn first) and delivers the press, drag and release to the
// widget it belongs to. A press taken by a widget is consumed, so gameplay never sees it. Then
// the navigation moves the focus by the keyboard's and controllers' buttons (UiNavigation).

#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_navigation.hpp"

namespace engine {

class Canvas;
class Graphic;

class UiSystem : public WorldSystem {
public:
    // Pointer movement, in screen pixels, after which a press becomes a drag.
    static constexpr float kDragThreshold = 5;

    explicit UiSystem(World& world) : world_(world), navigation_(world, *this) {}

    void ProcessInput();

    // The topmost graphic catching the pointer at the point (screen pixels, origin bottom left).
    Graphic* GraphicAt(Vec2 point) const;
    // The handler of the topmost graphic at the point, if any.
    PointerHandler* HandlerAt(Vec2 point) const;
    const UiNavigation& navigation() const { return navigation_; }

private:
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    PointerHandler* pressed() const;

    World& world_;
    UiNavigation navigation_;
    Ref<Component> pressed_;
    PointerEvent event_;
    bool dragging_ = false;
};

}  // namespace engine
