/*
 * Decodes one sequence per turn of the loop and gives up on the whole text at the first invalid
 * one; an empty text decodes to an empty string.
 */
#include "game/persistence/utf8.hpp"

namespace game {

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask strips the length bits from the lead byte. For E2 82 AC the length is 3 and the
        // mask 0x0F, so c goes 0x2, 0x82, 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by length, the least code point that needs that many bytes: C0 80 decodes to 0,
        // below 0x80, and is rejected.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace game
