#pragma once
// Which font of a text's chain (the font, then its fallbacks) draws each character.

#include <string>
#include <string_view>

#include "engine/text/font.hpp"

namespace engine {

// The first font of the chain with a glyph for the character; the font itself when none has.
const FontAsset& FontForCharacter(const FontAsset& font, char32_t character);

// The characters of the text that no font of the chain draws, in order; line breaks and tabs
// need no glyph.
std::u32string MissingCharacters(const FontAsset& font, std::string_view text);

inline bool CoversText(const FontAsset& font, std::string_view text) {
    return MissingCharacters(font, text).empty();
}

}  // namespace engine
