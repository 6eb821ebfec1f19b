// The platform's events as the game's named buttons: keys, game controller buttons and the
// left stick, several sources of one button, key repeats and touches.

#include "engine/runtime/input_mapping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/param_name.hpp"

namespace {

using engine::Input;
using engine::InputMapping;

// The finger test's expected pointer position is worked out from this size.
constexpr engine::Size kScreen{1280, 720};

// With repeat set, the event is one of the extra key-downs sent while a key stays held, which must
// not count as a new press.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

// The default id 7 stands for one controller across the tests; the removal test relies on Stick
// using the same default and passes 8 for a second controller.
SDL_Event ControllerButton(Uint32 type, Uint8 button, SDL_JoystickID which = 7) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(Uint8 axis, float deflection, SDL_JoystickID which = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    // Turns a deflection of -1..1 into SDL's signed 16-bit axis range: 0.4 becomes 13106 and -0.9
    // becomes -29490.
    e.caxis.value = static_cast<Sint16>(deflection * 32767);
    return e;
}

// The input and the mapping live as long as one test, so what an earlier Frame pressed is still
// held in the next one.
class InputMappingTest : public ::testing::Test {
protected:
    // One frame with the events applied.
    void Frame(const std::vector<SDL_Event>& events) {
        // Clears the down and up edges of the frame before, so GetButtonDown and GetButtonUp tell
        // only what these events did. Held buttons stay held.
        input.BeginFrame();
        for (const SDL_Event& e : events)
            mapping.Apply(e, input, kScreen, 1);
    }
    Input input;
    InputMapping mapping;
};

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    const char* button;
};

class KeyMappingTest : public InputMappingTest, public ::testing::WithParamInterface<KeyCase> {};

// Three frames follow one key: the press gives a down edge, the repeats give none but keep the
// button held, and the release gives the up edge.
TEST_P(KeyMappingTest, AKeyPressesItsButtonOnceHoweverLongItIsHeld) {
    const KeyCase& c = GetParam();
    Frame({Key(SDL_KEYDOWN, c.key)});
    EXPECT_TRUE(input.GetButtonDown(c.button));
    Frame({Key(SDL_KEYDOWN, c.key, true), Key(SDL_KEYDOWN, c.key, true)});
    EXPECT_FALSE(input.GetButtonDown(c.button)) << "a repeat is no new press";
    EXPECT_TRUE(input.GetButton(c.button));
    Frame({Key(SDL_KEYUP, c.key)});
    EXPECT_TRUE(input.GetButtonUp(c.button));
    EXPECT_FALSE(input.GetButton(c.button));
}

// Some buttons have several keys: Shift has two, Submit three and Menu two. Each key is tried
// alone here; holding several at once is tested further down.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMappingTest,
    ::testing::Values(KeyCase{"up", SDLK_UP, "Up"}, KeyCase{"down", SDLK_DOWN, "Down"},
                      KeyCase{"left", SDLK_LEFT, "Left"}, KeyCase{"right", SDLK_RIGHT, "Right"},
                      KeyCase{"tab", SDLK_TAB, "Tab"}, KeyCase{"left shift", SDLK_LSHIFT, "Shift"},
                      KeyCase{"right shift", SDLK_RSHIFT, "Shift"}, KeyCase{"enter", SDLK_RETURN, "Submit"},
                      KeyCase{"keypad enter", SDLK_KP_ENTER, "Submit"},
                      KeyCase{"space", SDLK_SPACE, "Submit"}, KeyCase{"escape", SDLK_ESCAPE, "Menu"},
                      KeyCase{"back", SDLK_AC_BACK, "Menu"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

struct ControllerCase {
    const char* name;
    Uint8 button;
    const char* pressed;
};

class ControllerMappingTest : public InputMappingTest,
                              public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerMappingTest, AControllerButtonPressesItsButton) {
    const ControllerCase& c = GetParam();
    Frame({ControllerButton(SDL_CONTROLLERBUTTONDOWN, c.button)});
    EXPECT_TRUE(input.GetButtonDown(c.pressed));
    Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, c.button)});
    EXPECT_TRUE(input.GetButtonUp(c.pressed));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ControllerMappingTest,
    ::testing::Values(ControllerCase{"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
                      ControllerCase{"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
                      ControllerCase{"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
                      ControllerCase{"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
                      ControllerCase{"A", SDL_CONTROLLER_BUTTON_A, "Submit"},
                      ControllerCase{"B", SDL_CONTROLLER_BUTTON_B, "Menu"},
                      ControllerCase{"Back", SDL_CONTROLLER_BUTTON_BACK, "Menu"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

// Return, Space and the controller's A all map to Submit, so the button has to stay held until the
// last of the three is let go.
TEST_F(InputMappingTest, AButtonHeldByTwoSourcesGoesUpWithTheLast) {
    Frame({Key(SDL_KEYDOWN, SDLK_RETURN)});
    // Submit is already held by Return, so two more sources must not make a second down edge.
    Frame(
        {Key(SDL_KEYDOWN, SDLK_SPACE), ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_FALSE(input.GetButtonDown("Submit"));
    // Both keys go in one frame while A still holds Submit, so there is no up edge yet.
    Frame({Key(SDL_KEYUP, SDLK_RETURN), Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_FALSE(input.GetButtonUp("Submit"));
    EXPECT_TRUE(input.GetButton("Submit"));
    Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(input.GetButtonUp("Submit"));
}

// Pressing and releasing use different thresholds: 0.4 from rest presses nothing and 0.6 presses,
// yet 0.45 afterwards keeps the button held and 0.2 lets it go. A single threshold would fail the
// 0.4 or the 0.45 step.
TEST_F(InputMappingTest, TheLeftStickPressesADirectionBeyondItsDeadZoneOnceUntilItComesBack) {
    struct Step {
        Uint8 axis;
        float deflection;
        const char* down;  // the button that goes down, if any
        std::vector<const char*> held;
    };
    const Uint8 x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
    // The steps share one Input and one mapping, so their order matters: each expected set of held
    // buttons builds on the steps before it.
    const Step steps[] = {
        {x, 0.4f, nullptr, {}},
        {x, 0.6f, "Right", {"Right"}},
        // Wavering near the edge of the dead zone makes no new press.
        {x, 0.45f, nullptr, {"Right"}},
        {x, 0.7f, nullptr, {"Right"}},
        {x, 0.2f, nullptr, {}},
        {x, -0.9f, "Left", {"Left"}},
        // The stick's y grows downwards.
        {y, -0.8f, "Up", {"Left", "Up"}},
        {x, 0, nullptr, {"Up"}},
        {y, 0.9f, "Down", {"Down"}},
        // Other axes press nothing.
        {SDL_CONTROLLER_AXIS_RIGHTX, 1, nullptr, {"Down"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.axis) + " at " + std::to_string(step.deflection));
        // One event moves one axis, and the other keeps its last deflection. That is why Left is
        // still held when y goes to -0.8.
        Frame({Stick(step.axis, step.deflection)});
        for (const char* button : {"Up", "Down", "Left", "Right"}) {
            bool held =
                std::find(step.held.begin(), step.held.end(), std::string_view(button)) != step.held.end();
            EXPECT_EQ(input.GetButton(button), held) << button;
            // A null down means that none of the four may have a down edge in this step, even
            // those that are held.
            EXPECT_EQ(input.GetButtonDown(button), step.down && std::string_view(step.down) == button)
                << button;
        }
    }
}

// Four presses from three sources: controller 7 holds Submit and Right, the keyboard holds Left
// and controller 8 holds Menu. Removing 7 must let go of its two and leave the others.
TEST_F(InputMappingTest, AControllerThatGoesReleasesWhatItHeld) {
    Frame({ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
           Stick(SDL_CONTROLLER_AXIS_LEFTX, 1), Key(SDL_KEYDOWN, SDLK_LEFT),
           ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 8)});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same id that the button and axis events
    // carry in their which field.
    removed.cdevice.which = 7;
    Frame({removed});
    EXPECT_TRUE(input.GetButtonUp("Submit"));
    EXPECT_TRUE(input.GetButtonUp("Right"));
    EXPECT_TRUE(input.GetButton("Left")) << "the keyboard's press stays";
    EXPECT_TRUE(input.GetButton("Menu")) << "so does the other controller's";
}

TEST_F(InputMappingTest, TheFirstFingerTapsAndPointsAsTheMouseDoesAndSdlsMouseCopiesAreLeftOut) {
    // Touch devices are known to SDL once video is up (the dummy driver in tests).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.type = SDL_FINGERDOWN;
    // SDL gives touch positions as fractions of the window from its top left, not as pixels.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.type = SDL_MOUSEBUTTONDOWN;
    // This id marks the mouse events that SDL makes up from touches. Its position is far from the
    // finger's, so applying the copy would show in the pointer check below.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.x = 900;
    copy.button.y = 100;
    Frame({finger, copy});
    EXPECT_TRUE(input.GetButtonDown("Tap"));
    // x is 0.25 * 1280 = 320. The finger is 0.75 * 720 = 540 down from the top, which is 720 - 540
    // = 180 up from the bottom.
    EXPECT_EQ(input.pointerPosition(), engine::Vec2(320, 180)) << "from the bottom left";
    finger.type = finger.tfinger.type = SDL_FINGERUP;
    Frame({finger});
    EXPECT_TRUE(input.GetButtonUp("Tap"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
