/*
 * Converts between UTF-8 and code points. Both decoders walk the bytes through DecodeOne, which
 * validates one character at a time, and differ only in what they do when it returns 0: one
 * substitutes a replacement and goes on, the other gives up. EncodeUtf8 is the way back and
 * expects valid code points.
 */
#include "engine/text/utf8.hpp"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// The character starting at text[i] and its length in bytes; 0 when it is invalid.
int DecodeOne(std::string_view text, size_t i, char32_t& c) {
    // The lead byte's high bits give the length. A continuation byte (0x80 to 0xBF) matches no
    // pattern, so it cannot start a character.
    auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return 0;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2 82
    // AC, c goes from 0x2 to 0x82 to 0x20AC.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((next >> 6) != 0x2) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: the lowest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is rejected as overlong.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        int length = DecodeOne(text, i, c);
        out.push_back(length ? c : kReplacement);
        // Stepping one byte past an error lets decoding pick up at the next valid lead: E2 82 41
        // gives two replacements, then 'A'.
        i += length ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::optional<std::u32string> DecodeUtf8Strict(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        int length = DecodeOne(text, i, c);
        // One bad byte discards the whole result; empty text is valid and gives an empty string.
        if (!length) return std::nullopt;
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // 0x20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
