/*
 * Finds an argument only by exact match of the whole string, case included.
 */
#include "engine/platform/platform.hpp"

#include <algorithm>

namespace engine {

bool Platform::HasArgument(const std::string& arg) const {
    return std::find(arguments_.begin(), arguments_.end(), arg) != arguments_.end();
}

}  // namespace engine
