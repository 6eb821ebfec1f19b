#pragma once
// Reports drags that start on the object (on one of its graphics or a child's) to whoever
// subscribes: for swipe areas. A drag begins once the pointer has moved a few pixels from
// where it was pressed.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {

class DragArea : public Component, public PointerHandler {
public:
    Event<const PointerEvent&> DragBegan;
    Event<const PointerEvent&> Dragged;
    Event<const PointerEvent&> DragEnded;

    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    void OnBeginDrag(const PointerEvent& e) override { DragBegan.Broadcast(e); }
    void OnDrag(const PointerEvent& e) override { Dragged.Broadcast(e); }
    void OnEndDrag(const PointerEvent& e) override { DragEnded.Broadcast(e); }
};

}  // namespace engine
