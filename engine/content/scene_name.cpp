/*
 * Decides whether a text can serve as a plain file name for a scene.
 */
#include "engine/content/scene_name.hpp"

namespace engine {

const char* const SceneNameRule =
    "a scene name is not empty, holds no '/', '\\' or NUL character and is not \".\" or \"..\"";

bool IsSceneName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the searched set; a bare literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace engine
