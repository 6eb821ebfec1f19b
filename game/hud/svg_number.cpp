/*
 * Splits a count into decimal characters and gives one to each digit slot. SetValue does all the
 * work and Awake runs it once with the Value from content. The slots are collected anew on each
 * call, in child order, so the first child holds the leading digit.
 */
#include "game/hud/svg_number.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/colorable.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

ENGINE_COMPONENT(SvgNumber);

void SvgNumber::Reflect(engine::TypeBuilder<SvgNumber>& t) {
    t.Field("Value", &SvgNumber::Value)
        .Field("Resize", &SvgNumber::Resize)
        .Field("Size", &SvgNumber::Size, engine::Limits::NonNegative())
        .Operation("SetValue", &SvgNumber::SetValue);
}

void SvgNumber::Awake() {
    SetValue(Value);
}

void SvgNumber::SetValue(int value) {
    std::vector<engine::Transform*> slots;
    std::vector<engine::FrameIndexed*> digits;
    for (engine::Transform* child : transform().children())
        if (auto* digit = child->gameObject().GetComponent<engine::FrameIndexed>()) {
            slots.push_back(child);
            digits.push_back(digit);
        }
    const size_t n = digits.size();
    std::string text = std::to_string(std::max(value, 0));
    // Padding guarantees a character for every slot, so the loop below can index text up to n.
    if (text.size() < n) text.insert(0, n - text.size(), '0');
    for (size_t i = 0; i < n; ++i)
        digits[i]->SetFrameIndex((text[i] - Constants::CharacterOrigin) % 10);
    if (!Resize) return;

    // An all-zero text shows from its third character: one 0 on three slots, none on two.
    size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) first = 2;
    int shown = 0;
    for (size_t i = 0; i < n; ++i) {
        bool visible = i >= first;
        engine::EnsureRectTransform(slots[i]->gameObject()).SetWidth(visible ? Size : 0);
        if (visible) ++shown;
    }
    engine::EnsureRectTransform(gameObject()).SetWidth(Size * static_cast<float>(shown));
}

}  // namespace game
