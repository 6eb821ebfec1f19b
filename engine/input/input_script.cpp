#include "engine/input/input_script.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/input.hpp"
#include "engine/json/content_error.hpp"
#include "engine/json/json_text.hpp"

namespace engine {

namespace {
const char* const kButtons[] = {"Tap", "Menu"};

bool IsButton(const std::string& name) {
    return std::any_of(std::begin(kButtons), std::end(kButtons), [&](const char* b) { return name == b; });
}
}  // namespace

InputScript InputScript::FromEvents(std::vector<InputEvent> events) {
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
    nlohmann::json j = ParseFileJson(text.str(), path);
    if (!j.is_array()) throw ContentError(path, "", "an input script is an array of events");
    std::vector<InputEvent> events;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string at = "/" + std::to_string(i);
        if (!e.is_object()) throw ContentError(path, at, "an event is an object");
        InputEvent ev;
        if (!e.contains("at") || !e["at"].is_number())
            throw ContentError(path, at + "/at", "expected seconds");
        ev.at = e["at"].get<double>();
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& key = it.key();
            if (key == "at") continue;
            if (key == "pointer") {
                const auto& p = it.value();
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                    throw ContentError(path, at + "/pointer", "expected [x, y] as fractions of the screen");
                ev.pointer = Vec2(p[0].get<float>(), p[1].get<float>());
            } else if (key == "press" || key == "release") {
                if (!it.value().is_string() || !IsButton(it.value().get<std::string>()))
                    throw ContentError(path, at + "/" + key, "expected \"Tap\" or \"Menu\"");
                (key == "press" ? ev.press : ev.release) = it.value().get<std::string>();
            } else {
                throw ContentError(path, at + "/" + key, "unknown member \"" + key + "\" of an input event");
            }
        }
        events.push_back(std::move(ev));
    }
    return FromEvents(std::move(events));
}

void InputScript::Apply(double realTime, Vec2 screen, Input& input) {
    while (next_ < events_.size() && events_[next_].at <= realTime + 1e-9) {
        const InputEvent& e = events_[next_++];
        if (e.pointer) input.SetPointer(*e.pointer * screen);
        if (!e.press.empty()) input.Press(e.press);
        if (!e.release.empty()) input.Release(e.release);
    }
}

}  // namespace engine
