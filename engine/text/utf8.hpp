#pragma once
// UTF-8 to code points and back.

#include <string>
#include <string_view>

namespace engine {

// Malformed sequences decode to U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
