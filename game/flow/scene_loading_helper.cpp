/*
 * Asks for a scene change, resets the time scale only if the request is accepted, and lets a frame
 * pass before the sequence ends.
 */
#include "game/flow/scene_loading_helper.hpp"

#include "engine/content/scene_manager.hpp"
#include "game/core/global_constants.hpp"

namespace game {

engine::Sequence SceneLoadingHelper::LoadScene(std::string sceneName) {
    // Set before the load is requested, so that the name is there when the loading screen looks
    // for it.
    NextSceneName = std::move(sceneName);
    if (engine::Scenes(world_).LoadScene(GlobalConstants::Scenes::LoadingScreen))
        world_.time().SetTimeScale(1);
    co_await engine::NextFrame();
}

engine::Sequence SceneLoadingHelper::RestartScene() {
    engine::SceneManager& scenes = engine::Scenes(world_);
    if (scenes.LoadScene(scenes.activeSceneIndex())) world_.time().SetTimeScale(1);
    co_await engine::NextFrame();
}

}  // namespace game
