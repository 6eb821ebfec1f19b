/*
 * Keeps, per button name, whether it is held and its edges in the current frame. BeginFrame clears
 * the edges, then Press and Release set new ones for the queries to read until the next frame. A
 * name never pressed or released reads as not held and without edges.
 */
#include "engine/input/input.hpp"

namespace engine {

const Input::Button* Input::Find(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::GetButton(const std::string& name) const {
    auto* b = Find(name);
    return b && b->held;
}
bool Input::GetButtonDown(const std::string& name) const {
    auto* b = Find(name);
    return b && b->down && !b->consumed;
}
bool Input::GetButtonUp(const std::string& name) const {
    auto* b = Find(name);
    return b && b->up && !b->consumed;
}
bool Input::GetButtonDownUnconsumed(const std::string& name) const {
    auto* b = Find(name);
    return b && b->down;
}
bool Input::GetButtonUpUnconsumed(const std::string& name) const {
    auto* b = Find(name);
    return b && b->up;
}

// A repeat while held raises no second down edge and leaves a consumed press consumed.
void Input::Press(const std::string& name) {
    Button& b = buttons_[name];
    if (!b.held) {
        b.down = true;
        b.consumed = false;
    }
    b.held = true;
}

// Only a held button gets an up edge. The down edge stays set, so a press and release within one
// frame show both.
void Input::Release(const std::string& name) {
    Button& b = buttons_[name];
    if (b.held) b.up = true;
    b.held = false;
}

void Input::Consume(const std::string& name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) it->second.consumed = true;
}

void Input::BeginFrame() {
    for (auto& [name, b] : buttons_) {
        // A consumed press stays consumed until the frame after its release.
        if (b.up || !b.held) b.consumed = false;
        b.down = b.up = false;
    }
}

}  // namespace engine
