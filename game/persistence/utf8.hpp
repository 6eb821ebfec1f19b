#pragma once
// UTF-8 decoding, strict: overlong forms, surrogates and code points beyond U+10FFFF are
// invalid.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The code points of the text, or nothing when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

}  // namespace game
