#pragma once
// Named buttons with went-down and went-up this frame, and the pointer in screen pixels with
// the origin at the bottom left. The buttons are "Tap" (the primary mouse button or the first
// touch), "Up", "Down", "Left", "Right", "Tab", "Shift", "Submit" and "Menu" (back); the
// runtime's InputMapping says which keys and controller buttons press them. Platform events,
// scripted input and tests all drive it through Press, Release and SetPointer.

#include <map>
#include <string>

#include "engine/math/types.hpp"

namespace engine {

class Input {
public:
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    Vec2 pointerPosition() const { return pointer_; }

    void Press(const std::string& name);
    void Release(const std::string& name);
    void SetPointer(Vec2 screenPixels) { pointer_ = screenPixels; }
    // The user interface took the current press: gameplay sees neither its down nor its up.
    void Consume(const std::string& name);
    // What the user interface reads: the button's edges whether or not the press was consumed.
    bool GetButtonDownUnconsumed(const std::string& name) const;
    bool GetButtonUpUnconsumed(const std::string& name) const;

    // Called by the main loop before the frame's events are applied.
    void BeginFrame();

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool consumed = false;
    };
    const Button* Find(const std::string& name) const;
    std::map<std::string, Button> buttons_;
    Vec2 pointer_{0, 0};
};

}  // namespace engine
