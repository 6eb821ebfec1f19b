#pragma once
// Hints for misspelt names in authored files: the known name nearest to an unknown one.

#include <span>
#include <string>
#include <string_view>

namespace engine {

// The known name that differs from name by case alone or by at most one edit (a letter
// missing, extra, changed or two swapped) in three letters; empty when none is that close.
std::string_view NearestName(std::string_view name, std::span<const std::string_view> known);

// The hint that follows an unknown name in an error: " (did you mean \"Radius\"?)" naming the
// nearest known name; when none is near, a short list of the known ones; otherwise nothing.
std::string NameHint(std::string_view name, std::span<const std::string_view> known);

}  // namespace engine
