#pragma once
// The bytes of font files, read once for the run and shared by every face opened from them.
// Any thread may ask (a scene loaded ahead reads its fonts on the loader's worker); the first
// to ask reads the file.

#include <memory>
#include <string>

namespace engine {

// Null when the file cannot be read.
std::shared_ptr<const std::string> FontFileBytes(const std::string& file);

}  // namespace engine
