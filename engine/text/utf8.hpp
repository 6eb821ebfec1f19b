#pragma once
// UTF-8 to code points and back. Decoding is strict about what counts as valid: overlong
// forms, surrogates and code points beyond U+10FFFF are invalid.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Invalid sequences decode to U+FFFD, one per byte that cannot start a character.
std::u32string DecodeUtf8(std::string_view text);
// The code points of the text, or nothing when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8Strict(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
