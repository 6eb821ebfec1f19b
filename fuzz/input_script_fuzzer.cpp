// Any text as an input script either is read and plays out to its end, or is reported as a
// content error naming the file; nothing else. Every pointer it sets lies on the screen.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/json/content_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(text, "input.json");
    } catch (const engine::ContentError& e) {
        if (e.file() != "input.json") std::abort();
        return 0;
    }
    const engine::Vec2 screen(1280, 720);
    engine::Input input;
    // Everything due by the end of time applies in one frame.
    input.BeginFrame();
    script.Apply(1e300, screen, input);
    if (!script.finished()) std::abort();
    engine::Vec2 p = input.pointerPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
        std::abort();
    return 0;
}
