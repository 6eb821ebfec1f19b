#pragma once
// Timed sequences that change the scene, run by the caller on one of its components: reaching
// the loading screen, which then loads NextSceneName, and restarting the active scene. Each
// sets the time scale back to 1, since a scene may be left from a paused dialog; a load that
// is refused (no such scene) leaves it, and the player where they are.

#include <string>

#include "engine/core/world.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class SceneLoadingHelper {
public:
    explicit SceneLoadingHelper(engine::World& world) : world_(world) {}

    // The scene the loading screen loads when it has no name of its own; kept for the run.
    static inline std::string NextSceneName;

    // Loads the loading screen in place of all scenes; it goes on to load sceneName.
    engine::Sequence LoadScene(std::string sceneName);
    // Loads the active scene again, by its position in the scene list.
    engine::Sequence RestartScene();

    // The first component of type T under the scene's root objects (each root and its active
    // descendants, in root order); null when there is none. `scene` is GameObject::scene().
    template <class T>
    static T* FindObjectFromSceneByType(engine::World& world, int scene) {
        for (engine::GameObject* root : world.RootObjects())
            if (root->scene() == scene)
                if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }

private:
    engine::World& world_;
};

}  // namespace game
