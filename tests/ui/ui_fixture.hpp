#pragma once
// Small builders for interface tests: element descriptions in JSON, a canvas world at the
// reference resolution (1280x720, one canvas unit per pixel, origin of the canvas at the
// screen's centre) and a pointer that drives the interface frame by frame.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/ui_system.hpp"
#include "support/test_world.hpp"

namespace ui_testing {

using nlohmann::json;

// An element centred at a position relative to its parent's centre.
inline json Element(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    json components = json::array(), json children = json::array()) {
    components.insert(components.begin(), json{{"type", "RectTransform"},
                                               {"AnchoredPosition", {position.x, position.y}},
                                               {"SizeDelta", {size.x, size.y}}});
    return {{"name", name}, {"id", name}, {"components", components}, {"children", children}};
}

inline json CanvasOf(json children, int order = 0) {
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}, {"SortingOrder", order}}}},
            {"children", children}};
}

inline json Action(const std::string& target, const std::string& operation, json argument = nullptr) {
    return {{"Target", {{"ref", target}}}, {"Operation", operation}, {"Argument", argument}};
}

// Screen pixels of a canvas position (canvas origin at the screen's centre).
inline engine::Vec2 Screen(engine::Vec2 canvas) {
    return canvas + engine::Vec2(640, 360);
}

class Pointer {
public:
    explicit Pointer(engine::World& world) : world_(world), ui_(world.system<engine::UiSystem>()) {}
    void Press(engine::Vec2 at) {
        Frame(at, [&] { world_.input().Press("Tap"); });
    }
    void MoveTo(engine::Vec2 at) {
        Frame(at, [] {});
    }
    void Release(engine::Vec2 at) {
        Frame(at, [&] { world_.input().Release("Tap"); });
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    // What gameplay sees of the last press.
    bool pressReachedGameplay() const { return world_.input().GetButtonDown("Tap"); }

private:
    template <class F>
    void Frame(engine::Vec2 at, F&& events) {
        world_.input().BeginFrame();
        world_.input().SetPointer(Screen(at));
        events();
        ui_.ProcessInput();
    }
    engine::World& world_;
    engine::UiSystem& ui_;
};

}  // namespace ui_testing
