#include "engine/ui/ui_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {
constexpr const char* kTap = "Tap";
constexpr const char* kShift = "Shift";
constexpr const char* kTab = "Tab";
constexpr const char* kSubmit = "Submit";
struct Direction {
    const char* button;
    Vec2 towards;
};
constexpr Direction kDirections[] = {{"Up", {0, 1}}, {"Down", {0, -1}}, {"Left", {-1, 0}}, {"Right", {1, 0}}};
// Every button the navigation answers.
constexpr const char* kNavigationButtons[] = {"Up", "Down", "Left", "Right", kTab, kSubmit};
// How much a widget's distance across the direction weighs against its distance along it:
// one straight ahead wins over a nearer one off to the side.
constexpr float kAcrossWeight = 2;

// How far the rectangle reaches along an axis (a unit vector), from its centre to either side.
float HalfExtent(const Rect& r, Vec2 axis) {
    return (std::abs(r.size.x * axis.x) + std::abs(r.size.y * axis.y)) * 0.5f;
}

// Rows from the top, each left to right: a widget whose centre lies within the height of a
// row's first (topmost) widget joins that row.
void SortInReadingOrder(std::vector<Selectable*>& widgets) {
    std::vector<std::pair<Rect, Selectable*>> placed;
    for (Selectable* w : widgets)
        placed.emplace_back(ScreenBounds(*w), w);
    std::ranges::stable_sort(placed, std::greater{}, [](const auto& p) { return p.first.max().y; });
    widgets.clear();
    for (size_t row = 0; row < placed.size();) {
        const Rect& first = placed[row].first;
        size_t end = row + 1;
        while (end < placed.size() && placed[end].first.center().y >= first.min.y)
            ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(row),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto& a, const auto& b) { return a.first.min.x < b.first.min.x; });
        for (size_t i = row; i < end; ++i)
            widgets.push_back(placed[i].second);
        row = end;
    }
}

// The widget the focus goes to from `from` in the direction: ahead of it, nearest along the
// direction with a gap across it counted double, the one more in line on a tie.
Selectable* NextInDirection(const Selectable& from, Vec2 towards, const std::vector<Selectable*>& widgets) {
    Rect origin = ScreenBounds(from);
    Vec2 across(-towards.y, towards.x);
    Selectable* best = nullptr;
    std::pair<float, float> bestCost{std::numeric_limits<float>::max(), 0};
    for (Selectable* w : widgets) {
        if (w == &from) continue;
        Rect r = ScreenBounds(*w);
        Vec2 offset = r.center() - origin.center();
        float along = glm::dot(offset, towards);
        if (along <= 0) continue;
        float sideways = std::abs(glm::dot(offset, across));
        float gap = std::max(0.0f, sideways - HalfExtent(origin, across) - HalfExtent(r, across));
        std::pair cost{along + kAcrossWeight * gap, sideways};
        if (cost < bestCost) {
            bestCost = cost;
            best = w;
        }
    }
    return best;
}

Selectable* NearestTo(Vec2 point, const std::vector<Selectable*>& widgets) {
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* w : widgets)
        if (float d = glm::length(ScreenBounds(*w).center() - point); d < bestDistance) {
            bestDistance = d;
            best = w;
        }
    return best;
}
}  // namespace

Rect ScreenBounds(const Selectable& widget) {
    Quad q = EnsureRectTransform(widget.gameObject()).worldQuad();
    Vec2 lo = q[0], hi = q[0];
    for (Vec2 corner : q) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return {lo, hi - lo};
}

std::vector<Selectable*> UiNavigation::Reachable() const {
    Size screen = world_.platform().display().size();
    std::vector<Selectable*> reachable;
    for (Selectable* w : world_.FindObjectsOfType<Selectable>()) {
        if (!w->navigable()) continue;
        Vec2 centre = ScreenBounds(*w).center();
        bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(screen.width) &&
                        centre.y <= static_cast<float>(screen.height);
        if (onScreen && ui_.HandlerAt(centre) == static_cast<PointerHandler*>(w)) reachable.push_back(w);
    }
    SortInReadingOrder(reachable);
    return reachable;
}

bool UiNavigation::PointerUsed() {
    Input& input = world_.input();
    Vec2 pointer = input.pointerPosition();
    bool moved = pointerSeen_ && pointer != lastPointer_;
    lastPointer_ = pointer;
    pointerSeen_ = true;
    return moved || input.GetButtonDownUnconsumed(kTap);
}

bool UiNavigation::Settled(const std::vector<Selectable*>& reachable) {
    std::vector<std::pair<const Selectable*, Vec2>> seen;
    for (const Selectable* w : reachable)
        seen.emplace_back(w, ScreenBounds(*w).center());
    double now = world_.time().unscaledTime();
    if (!lostSince_) lostSince_ = now;
    bool settled = (!seen.empty() && seen == lastSeen_) || now - *lostSince_ >= SettleSeconds;
    lastSeen_ = std::move(seen);
    return settled;
}

void UiNavigation::MoveTo(Selectable* widget) {
    focus_ = widget;
    if (widget) lastFocusCentre_ = ScreenBounds(*widget).center();
}

void UiNavigation::Process() {
    if (PointerUsed()) shown_ = false;
    Input& input = world_.input();
    bool pressed =
        std::ranges::any_of(kNavigationButtons, [&](const char* b) { return input.GetButtonDown(b); });
    if (!shown_ && !pressed) return;

    std::vector<Selectable*> reachable = Reachable();
    bool focusReachable = focus_ && std::ranges::find(reachable, focus_.get()) != reachable.end();
    if (!shown_) {
        // The first press only shows the focus: where it was, if it can still be reached.
        if (reachable.empty()) return;
        shown_ = true;
        if (!focusReachable) MoveTo(reachable.front());
        for (const char* button : kNavigationButtons)
            input.Consume(button);
        return;
    }
    if (focusReachable) {
        lostSince_.reset();
        lastSeen_.clear();
    } else {
        // Moves on once what it can reach holds still, so that a dialog sliding in gets the
        // focus on its widget nearest to where it was, not on the first to come into view.
        MoveTo(Settled(reachable) ? NearestTo(lastFocusCentre_, reachable) : nullptr);
    }
    if (focus_) {
        lastFocusCentre_ = ScreenBounds(*focus_).center();
        if (pressed) Act(reachable);
    }
}

void UiNavigation::Act(const std::vector<Selectable*>& reachable) {
    Input& input = world_.input();
    Selectable& focus = *focus_;
    if (input.GetButtonDown(kSubmit)) {
        input.Consume(kSubmit);
        focus.OnSubmit();
    }
    if (input.GetButtonDown(kTab)) {
        input.Consume(kTab);
        auto at = std::ranges::find(reachable, &focus) - reachable.begin();
        auto count = static_cast<std::ptrdiff_t>(reachable.size());
        // Shift may have gone down and up again within the frame, keys typed fast.
        bool backwards = input.GetButton(kShift) || input.GetButtonDownUnconsumed(kShift);
        MoveTo(reachable[static_cast<size_t>((at + (backwards ? count - 1 : 1)) % count)]);
    }
    for (const Direction& d : kDirections) {
        if (!input.GetButtonDown(d.button) || !focus_) continue;
        bool horizontal = d.towards.x != 0;
        if (horizontal && focus_->OnStep(static_cast<int>(d.towards.x))) {
            input.Consume(d.button);
        } else if (Selectable* next = NextInDirection(*focus_, d.towards, reachable)) {
            input.Consume(d.button);
            MoveTo(next);
        }
    }
}

}  // namespace engine
