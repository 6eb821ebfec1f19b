/*
 * Tests fonts for a character's glyph by opening them through the shared cache at one small size.
 * A font that cannot be opened counts as having no glyphs, so the search moves on to the next
 * fallback.
 */
#include "engine/text/glyph_coverage.hpp"

#include "engine/text/font_cache.hpp"
#include "engine/text/utf8.hpp"

namespace engine {

namespace {
// Glyph coverage does not depend on the size; any open size answers.
constexpr int kProbeSize = 16;

bool HasGlyph(const FontAsset& font, char32_t character) {
    TTF_Font* face = OpenFont(font, kProbeSize);
    return face && TTF_GlyphIsProvided32(face, character);
}
}  // namespace

const FontAsset& FontForCharacter(const FontAsset& font, char32_t character) {
    if (HasGlyph(font, character)) return font;
    // Only the font's own list is searched; the fallbacks of a fallback are not followed.
    for (const auto& fallback : font.fallbacks)
        if (HasGlyph(*fallback, character)) return *fallback;
    return font;
}

std::u32string MissingCharacters(const FontAsset& font, std::string_view text) {
    std::u32string missing;
    // FontForCharacter returns the font itself when the search fails, so its answer has to be
    // tested again. Repeated characters are reported each time they occur.
    for (char32_t c : DecodeUtf8(text))
        if (c != U'\n' && c != U'\t' && !HasGlyph(FontForCharacter(font, c), c)) missing.push_back(c);
    return missing;
}

}  // namespace engine
