#pragma once
// Scripted input for automated play: a JSON array of timed events, each
//   {"at": seconds of real time since start, "pointer": [x, y], "press": "Tap", "release": "Tap"}
// with x and y as fractions of the screen (0..1, origin at the bottom left) and the buttons by
// their names in Input ("Tap", "Menu", "Up", "Down", "Left", "Right", "Tab", "Shift",
// "Submit"). An event applies at the start of the first frame whose real time has reached "at".

#include <optional>
#include <string>
#include <vector>

#include "engine/math/types.hpp"

namespace engine {

class Input;

struct InputEvent {
    double at = 0;
    std::optional<Vec2> pointer;  // fractions of the screen
    std::string press;
    std::string release;
};

class InputScript {
public:
    // Throws ContentError naming the file on a malformed script.
    static InputScript Load(const std::string& path);
    // The same for the text of a script; path names it in errors.
    static InputScript Parse(const std::string& text, const std::string& path);
    static InputScript FromEvents(std::vector<InputEvent> events);

    // Applies every event due by realTime; screen is the size in pixels.
    void Apply(double realTime, Vec2 screen, Input& input);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

}  // namespace engine
