/*
 * Turns a JSON script into a time-ordered list of events and plays it into an Input. Load reads
 * the text for Parse, which throws at the first problem with a JSON pointer to it and hands the
 * events to FromEvents for sorting. Apply then walks the list with a cursor that only moves
 * forward, so no event is applied twice.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/input/input.hpp"
#include "engine/json/content_error.hpp"
#include "engine/json/json_number.hpp"
#include "engine/json/json_text.hpp"
#include "engine/json/nearest_name.hpp"

namespace engine {

namespace {
constexpr std::string_view kButtons[] = {"Tap",   "Menu", "Up",    "Down",  "Left",
                                         "Right", "Tab",  "Shift", "Submit"};
// Used only for the hint; the accepted members are the branches in Parse, so a new one goes in
// both places.
constexpr std::string_view kEventMembers[] = {"at", "pointer", "press", "release"};

bool IsButton(const std::string& name) {
    return std::find(std::begin(kButtons), std::end(kButtons), name) != std::end(kButtons);
}

// A fraction of the screen: 0 to 1.
std::optional<float> ScreenFraction(const nlohmann::json& j) {
    std::optional<float> value = FiniteFloat(j);
    return value && *value >= 0 && *value <= 1 ? value : std::nullopt;
}
}  // namespace

InputScript InputScript::FromEvents(std::vector<InputEvent> events) {
    // Stable, so events with equal times keep their order in the script; a press and a release
    // both at 2 could otherwise swap and leave the button held.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.at < b.at; });
    InputScript s;
    s.events_ = std::move(events);
    return s;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path, "", "the input script cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& path) {
    nlohmann::json j = ParseFileJson(text, path);
    if (!j.is_array()) throw ContentError(path, "", "an input script is an array of events");
    std::vector<InputEvent> events;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string at = "/" + std::to_string(i);
        if (!e.is_object()) throw ContentError(path, at, "an event is an object");
        InputEvent ev;
        // A missing time and one that is no number end in the same error; for the third event it
        // points to /2/at.
        std::optional<double> seconds = e.contains("at") ? FiniteDouble(e["at"]) : std::nullopt;
        if (!seconds || *seconds < 0) throw ContentError(path, at + "/at", "expected seconds, 0 or more");
        ev.at = *seconds;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& key = it.key();
            if (key == "at") continue;
            if (key == "pointer") {
                const auto& p = it.value();
                // y is looked at only once x has passed, which proves that p is an array of two,
                // so testing y alone covers every case.
                std::optional<float> x = p.is_array() && p.size() == 2 ? ScreenFraction(p[0]) : std::nullopt;
                std::optional<float> y = x ? ScreenFraction(p[1]) : std::nullopt;
                if (!y)
                    throw ContentError(path, at + "/pointer",
                                       "expected [x, y] as fractions of the screen, 0 to 1");
                ev.pointer = Vec2(*x, *y);
            } else if (key == "press" || key == "release") {
                if (!it.value().is_string())
                    throw ContentError(path, at + "/" + key, "expected the name of a button");
                const std::string& button = it.value().get<std::string>();
                if (!IsButton(button))
                    throw ContentError(path, at + "/" + key,
                                       "unknown button \"" + button + "\"" + NameHint(button, kButtons));
                (key == "press" ? ev.press : ev.release) = it.value().get<std::string>();
            } else {
                throw ContentError(
                    path, at + "/" + key,
                    "unknown member \"" + key + "\" of an input event" + NameHint(key, kEventMembers));
            }
        }
        events.push_back(std::move(ev));
    }
    return FromEvents(std::move(events));
}

void InputScript::Apply(double realTime, Vec2 screen, Input& input) {
    // The slack absorbs rounding: ten steps of 0.1 add up to just under 1, yet an event at 1 is
    // then due. A late frame applies all overdue events in turn.
    while (next_ < events_.size() && events_[next_].at <= realTime + 1e-9) {
        const InputEvent& e = events_[next_++];
        // The pointer moves first, so a press in the same event lands at the new place: (0.5,
        // 0.25) on 1920 by 1080 is (960, 270). Press comes before release, so an event with both
        // is a whole tap.
        if (e.pointer) input.SetPointer(*e.pointer * screen);
        if (!e.press.empty()) input.Press(e.press);
        if (!e.release.empty()) input.Release(e.release);
    }
}

}  // namespace engine
