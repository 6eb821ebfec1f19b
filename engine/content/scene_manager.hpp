#pragma once
// Scenes: the authored scene list ("scenes.json": its order is each scene's position in the
// game; the first entry opens the game), scene files ("scenes/<name>.json"), and loading one
// in place of all loaded scenes. Loads requested during a frame are applied at its end, after
// deferred destruction, so no component sees a half-replaced world.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace engine {

class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    int framesWaited = 0;
};

// A world system, made on first use (see Scenes).
class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Reads "scenes.json" from the content folder.
    void LoadSceneList();
    void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    bool IsSceneInGame(const std::string& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const std::string& name) const;
    bool SceneFileExists(const std::string& name) const;

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return IndexOf(activeName_); }
    // The scene number of the active scene's objects (GameObject::scene()).
    int activeScene() const { return activeScene_; }

    // Replaces all loaded scenes at the end of the frame.
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    // Replaces all loaded scenes at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    // The same with a scene description held in memory; file names it in error messages.
    void LoadSceneNow(const std::string& name, const nlohmann::json& scene, const std::string& file);
    // Loads in steps over the coming frames; holds at 0.9 until allowSceneActivation.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    // Applies the requested load at the end of each frame.
    void EndOfFrame() override;

private:
    World& world_;
    std::vector<std::string> sceneList_;
    std::string activeName_;
    int activeScene_ = 0;
    std::string pendingName_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    int nextSceneId_ = 1;
};

// The world's scene manager.
SceneManager& Scenes(World& world);

}  // namespace engine
