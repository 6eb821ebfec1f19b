#pragma once
// A number drawn with the game's digit art: the element's direct children are digit slots,
// each a frame selector whose frames 0 to 9 are the digits 0 to 9. The slots show the number
// padded with leading zeros (7 on two slots reads 07); a number with more digits than slots
// shows its leading digits. With Resize, leading zeros are hidden and the element's width
// fits the digits shown, Size canvas units a digit.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class SvgNumber : public engine::Component {
public:
    struct Constants {
        // The character code of the digit "0".
        static constexpr int CharacterOrigin = 48;
    };

    // The number shown until SetValue is called.
    int Value = 0;
    bool Resize = false;
    // Width of one visible digit slot, canvas units.
    float Size = 14;

    // Shows a count; a negative value shows 0.
    void SetValue(int value);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SvgNumber>& t);
};

}  // namespace game
