#pragma once
// Widgets that take the pointer. A press goes to the first handler on the topmost graphic
// under the pointer or on its parents; a handler that takes it (acceptsPointer) consumes the
// press, gets the drag that follows and the release, and a click when the release is over it
// again. Positions are screen pixels, origin bottom left, like the input's pointer.

#include "engine/math/types.hpp"

namespace engine {

struct PointerEvent {
    Vec2 pressPosition{0, 0};
    Vec2 position{0, 0};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool acceptsPointer() const = 0;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
