#pragma once
// Turns the platform's input events into the named buttons of Input and its pointer:
//   "Tap"     the left mouse button or the first finger (which also drives the pointer)
//   "Up", "Down", "Left", "Right"  the arrow keys, a game controller's d-pad and left stick
//   "Tab"     Tab ("Shift" is held with Shift+Tab); "Shift" either Shift key
//   "Submit"  Enter, keypad Enter, Space, a controller's A
//   "Menu"    Escape, the back button, a controller's B and Back
// Game controllers are opened as they are attached and closed as they go. A button held by
// several sources (Enter and Space, the d-pad and the stick) goes down with the first and up
// with the last. Key repeats are ignored, and the stick has a dead zone with hysteresis, so a
// held key or a stick resting near the edge of its dead zone makes one press.

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class InputMapping {
public:
    // Stick deflections as a share of full travel: beyond Press a direction goes down, back
    // within Release it goes up.
    static constexpr float StickPress = 0.5f;
    static constexpr float StickRelease = 0.3f;

    InputMapping() = default;
    ~InputMapping();
    InputMapping(const InputMapping&) = delete;
    InputMapping& operator=(const InputMapping&) = delete;

    // Applies one event. Pointer positions become output pixels from the bottom left of a
    // screen of that size, whose pixels per window point are given.
    void Apply(const SDL_Event& event, Input& input, Size screen, float pixelsPerPoint);
    // Closes the open controllers (before SDL shuts down).
    void CloseControllers();

private:
    // What holds a button: a key, a controller's button or a stick's direction.
    using Source = std::tuple<int, Sint32, int>;  // kind, device, code

    void Hold(Input& input, const std::string& button, Source source, bool held);
    void ApplyKey(const SDL_KeyboardEvent& key, Input& input);
    void ApplyControllerButton(const SDL_ControllerButtonEvent& button, Input& input);
    void ApplyStick(const SDL_ControllerAxisEvent& axis, Input& input);
    void Attach(int deviceIndex);
    void Detach(SDL_JoystickID id, Input& input);

    std::map<std::string, std::set<Source>> holders_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
