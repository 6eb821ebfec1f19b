/*
 * Lays out the enabled canvases, then turns the pointer's state into calls on one handler, and
 * runs the navigation last. Press records the handler's component in pressed_ and starts event_
 * afresh; Move and Release work from these until Release clears pressed_. Hit tests walk canvases
 * and graphics in reverse draw order, and the layout comes before them so that they see this
 * frame's positions.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

namespace {
constexpr const char* kTap = "Tap";

// Climbs from the graphic towards the root and takes the first enabled handler, so a graphic
// nested inside a widget still leads to that widget.
PointerHandler* HandlerOf(const Graphic& graphic) {
    for (Transform* t = &graphic.transform(); t; t = t->parent())
        for (Component* c : t->gameObject().GetComponents<Component>())
            if (auto* handler = dynamic_cast<PointerHandler*>(c); handler && c->enabled()) return handler;
    return nullptr;
}
}  // namespace

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_.FindObjectsOfType<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    std::ranges::stable_sort(canvases, {}, [](const Canvas* c) { return c->SortingOrder; });
    return canvases;
}

Graphic* UiSystem::GraphicAt(Vec2 point) const {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Graphic*> graphics = (*canvas)->Graphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->RaycastTarget && (*g)->Contains(point)) return *g;
    }
    return nullptr;
}

PointerHandler* UiSystem::HandlerAt(Vec2 point) const {
    Graphic* top = GraphicAt(point);
    return top ? HandlerOf(*top) : nullptr;
}

PointerHandler* UiSystem::pressed() const {
    // While the pressed handler does not accept the pointer this gives null, so Move and Release
    // make no calls on it.
    auto* handler = dynamic_cast<PointerHandler*>(pressed_.get());
    return handler && handler->acceptsPointer() ? handler : nullptr;
}

void UiSystem::ProcessInput() {
    Size screen = world_.platform().display().size();
    for (Canvas* c : CanvasesInDrawOrder())
        c->LayOut(screen);
    Input& input = world_.input();
    Vec2 point = input.pointerPosition();
    if (input.GetButtonDownUnconsumed(kTap)) Press(point);
    if (pressed_) Move(point);
    if (input.GetButtonUpUnconsumed(kTap)) Release(point);
    navigation_.Process();
}

void UiSystem::Press(Vec2 point) {
    PointerHandler* handler = HandlerAt(point);
    if (!handler || !handler->acceptsPointer()) return;
    pressed_ = dynamic_cast<Component*>(handler);
    event_ = {point, point};
    dragging_ = false;
    world_.input().Consume(kTap);
    handler->OnPointerDown(event_);
}

void UiSystem::Move(Vec2 point) {
    PointerHandler* handler = pressed();
    if (!handler || point == event_.position) return;
    event_.position = point;
    if (!dragging_) {
        // From a press at (100, 100), (103, 103) is about 4.2 pixels away and starts no drag;
        // (103, 104) is exactly 5 and does.
        if (glm::length(point - event_.pressPosition) < kDragThreshold) return;
        dragging_ = true;
        handler->OnBeginDrag(event_);
    }
    handler->OnDrag(event_);
}

void UiSystem::Release(Vec2 point) {
    PointerHandler* handler = pressed();
    // Cleared only after pressed() has read it, and before the callbacks run.
    pressed_.reset();
    if (!handler) return;
    event_.position = point;
    if (dragging_) handler->OnEndDrag(event_);
    handler->OnPointerUp(event_);
    // A click needs the release to land on the pressed handler, and it follows a drag too.
    if (HandlerAt(point) == handler) handler->OnPointerClick(event_);
}

}  // namespace engine
