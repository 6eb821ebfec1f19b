#pragma once
// A scene is named, not located: its file is "scenes/<name>.json", and a name that were a path
// would reach files outside the scenes folder.

#include <string>

namespace engine {

// Whether the text can name a scene.
bool IsSceneName(const std::string& name);
// The rule IsSceneName checks, for messages.
extern const char* const SceneNameRule;

}  // namespace engine
