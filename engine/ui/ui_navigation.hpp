#pragma once
// The user interface without a pointer: the named buttons move a focus between the widgets
// the player can press now and act on the focused one.
//   "Up", "Down", "Left", "Right"  the nearest widget that way on screen
//   "Tab" (with "Shift": backwards)  the next widget in reading order (rows from the top, each
//                                    left to right), round from the last to the first
//   "Submit"                        presses the focused button, flips the focused toggle
//   "Left", "Right" on a slider     change its value by a step instead
// A press the navigation acts on is consumed, so gameplay and scene components see only the
// presses it leaves (a "Left" with nothing to its left, say).
//
// The focus shows only once the player uses a navigation button (the first press shows it
// and does nothing else) and hides again as soon as the pointer moves or taps, so a mouse
// player never sees it. Only widgets the player could press reach it: active, enabled,
// interactable, of use (navigable), with their centre on the screen and not covered there by
// any other graphic that catches the pointer (a dialog above them, on a canvas of higher order
// or later in the same canvas, or the shade behind it). When the focused widget stops being
// reachable the focus moves to the reachable widget nearest to where it was, once the widgets
// it can reach hold still (or after SettleSeconds of real time).

#include <optional>
#include <utility>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class UiSystem;
class World;

class UiNavigation {
public:
    // Seconds of real time after which a lost focus moves on even while widgets still move.
    static constexpr double SettleSeconds = 0.5;

    UiNavigation(World& world, const UiSystem& ui) : world_(world), ui_(ui) {}

    // The navigation's share of the frame, after the pointer's.
    void Process();

    // The widget showing the focus; null while the focus is hidden.
    Selectable* focused() const { return shown_ ? focus_.get() : nullptr; }
    // The widgets the focus can reach now, in reading order.
    std::vector<Selectable*> Reachable() const;

private:
    bool PointerUsed();
    // Whether the widgets it can reach stand where they stood in the last frame, or the focus
    // has been lost for long enough.
    bool Settled(const std::vector<Selectable*>& reachable);
    void Act(const std::vector<Selectable*>& reachable);
    void MoveTo(Selectable* widget);

    World& world_;
    const UiSystem& ui_;
    Ref<Selectable> focus_;
    bool shown_ = false;
    // Where the focused widget was last seen (screen pixels), to move on from when it goes.
    Vec2 lastFocusCentre_{0, 0};
    std::optional<double> lostSince_;
    std::vector<std::pair<const Selectable*, Vec2>> lastSeen_;
    Vec2 lastPointer_{0, 0};
    bool pointerSeen_ = false;
};

// A widget's rectangle on screen (the bounds of its element's corners, screen pixels).
Rect ScreenBounds(const Selectable& widget);

}  // namespace engine
