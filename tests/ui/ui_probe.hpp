/*
 * Each operation appends one string to `calls`, so the vector keeps the calls in the order they
 * came: Say("a"), Take(0.5f) and Flag(true) leave "a", "0.500000" and "on".
 */
#pragma once
// A component whose operations record how widgets called them.

#include <string>
#include <vector>

#include "engine/reflect/registry.hpp"

namespace ui_testing {

class UiProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    void Say(const std::string& word) { calls.push_back(word); }
    void Take(float value) { calls.push_back(std::to_string(value)); }
    void Flag(bool on) { calls.push_back(on ? "on" : "off"); }
    static void Reflect(engine::TypeBuilder<UiProbe>& t) {
        t.Operation("Say", &UiProbe::Say).Operation("Take", &UiProbe::Take).Operation("Flag", &UiProbe::Flag);
    }
};

}  // namespace ui_testing
