/*
 * Translates SDL events into named button presses and a pointer position. Apply sorts events by
 * type: mouse and touch set the pointer and "Tap" directly, while keys, controller buttons and
 * stick directions go through Hold. Hold keeps in holders_ the set of sources pressing each
 * button, and reports only the change between none and some. Attach and Detach keep controllers_
 * in step with the connected devices, and Detach also lets go of what a removed one held.
 */
#include "engine/runtime/input_mapping.hpp"

#include <vector>

namespace engine {

namespace {
// The first part of a Source. It keeps a key code and a controller button with the same number
// apart in a holder set.
enum SourceKind { Key, ControllerButton, Stick };

// Null means the key has no button, and ApplyKey then ignores it.
const char* KeyButton(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_TAB:
            return "Tab";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "Shift";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return "Submit";
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Menu";
        default:
            return nullptr;
    }
}

const char* ControllerButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        case SDL_CONTROLLER_BUTTON_A:
            return "Submit";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Menu";
        default:
            return nullptr;
    }
}

constexpr float kFullStick = 32767;
}  // namespace

InputMapping::~InputMapping() {
    CloseControllers();
}

// Clearing the map makes a second call harmless: the destructor calls this again after an owner
// has already closed the controllers ahead of SDL's shutdown.
void InputMapping::CloseControllers() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    controllers_.clear();
}

void InputMapping::Apply(const SDL_Event& e, Input& input, Size screen, float pixelsPerPoint) {
    // SDL counts y from the top and Input from the bottom: on a screen 1080 high, y 100 becomes
    // 980.
    auto pointer = [&](float x, float y) { input.SetPointer({x, static_cast<float>(screen.height) - y}); };
    // Mouse events come in window points, so they are scaled to pixels first: at 2 pixels per
    // point, x 150 becomes 300.
    auto mouse = [&](Sint32 x, Sint32 y) {
        pointer(static_cast<float>(x) * pixelsPerPoint, static_cast<float>(y) * pixelsPerPoint);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) mouse(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.Press("Tap");
            else
                input.Release("Tap");
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The first finger drives the pointer and "Tap".
            SDL_Finger* first = SDL_GetTouchFinger(e.tfinger.touchId, 0);
            bool isFirst = e.type == SDL_FINGERUP || !first || first->id == e.tfinger.fingerId;
            if (!isFirst) break;
            // Finger positions are fractions of the window, so the screen size in pixels scales
            // them and pixelsPerPoint plays no part.
            pointer(e.tfinger.x * static_cast<float>(screen.width),
                    e.tfinger.y * static_cast<float>(screen.height));
            if (e.type == SDL_FINGERDOWN) input.Press("Tap");
            if (e.type == SDL_FINGERUP) input.Release("Tap");
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ApplyKey(e.key, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ApplyControllerButton(e.cbutton, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ApplyStick(e.caxis, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            Attach(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Detach(e.cdevice.which, input);
            break;
        default:
            break;
    }
}

// With Enter down, Space adds a second holder and reports nothing; letting go of Enter leaves
// Space holding "Submit", and only letting go of Space releases it. Erasing a source that holds
// nothing changes nothing, so callers may repeat a release.
void InputMapping::Hold(Input& input, const std::string& button, Source source, bool held) {
    std::set<Source>& holders = holders_[button];
    bool wasHeld = !holders.empty();
    if (held)
        holders.insert(source);
    else
        holders.erase(source);
    if (!wasHeld && !holders.empty()) input.Press(button);
    if (wasHeld && holders.empty()) input.Release(button);
}

void InputMapping::ApplyKey(const SDL_KeyboardEvent& key, Input& input) {
    if (key.repeat) return;
    if (const char* button = KeyButton(key.keysym.sym))
        Hold(input, button, {Key, 0, key.keysym.sym}, key.type == SDL_KEYDOWN);
}

void InputMapping::ApplyControllerButton(const SDL_ControllerButtonEvent& button, Input& input) {
    if (const char* name = ControllerButtonName(button.button))
        Hold(input, name, {ControllerButton, button.which, button.button},
             button.type == SDL_CONTROLLERBUTTONDOWN);
}

void InputMapping::ApplyStick(const SDL_ControllerAxisEvent& axis, Input& input) {
    const char* negative = nullptr;
    const char* positive = nullptr;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = "Left";
        positive = "Right";
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // The stick's y grows downwards.
        negative = "Up";
        positive = "Down";
    } else {
        return;
    }
    // The lowest axis value, -32768, gives slightly less than -1, which the comparisons below
    // tolerate.
    float deflection = static_cast<float>(axis.value) / kFullStick;
    auto direction = [&](const char* button, float towards, int sign) {
        // Each direction is a source of its own: axis 0 gives codes 0 and 1 for left and right,
        // axis 1 gives 2 and 3 for up and down.
        Source source{Stick, axis.which, axis.axis * 2 + (sign > 0)};
        // Between the two limits neither line acts and the direction keeps its state. A value of
        // 20000 (0.61) presses "Right", 12000 (0.37) leaves it held, and 9000 (0.27) releases it.
        if (towards > StickPress) Hold(input, button, source, true);
        if (towards < StickRelease) Hold(input, button, source, false);
    };
    direction(negative, -deflection, -1);
    direction(positive, deflection, 1);
}

// An attach event carries a device index, a removal event an instance id. The map is keyed by the
// instance id, so that Detach and the button events find the same controller.
void InputMapping::Attach(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.contains(id)) {
        // Already open (SDL announces controllers present at start-up as attached).
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
}

void InputMapping::Detach(SDL_JoystickID id, Input& input) {
    if (auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
    // Whatever it held goes up.
    for (auto& [button, holders] : holders_) {
        // Collected first because Hold erases from the very set being walked. Keys are passed over
        // since their device is 0, which can also be a controller's id.
        std::vector<Source> its;
        for (const Source& s : holders)
            if (std::get<0>(s) != Key && std::get<1>(s) == id) its.push_back(s);
        for (const Source& s : its)
            Hold(input, button, s, false);
    }
}

}  // namespace engine
