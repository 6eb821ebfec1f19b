#pragma once
// Scenes: the authored scene list ("scenes.json": its order is each scene's position in the
// game; the first entry opens the game), scene files ("scenes/<name>.json"), and loading one
// in place of all loaded scenes.
//
// A load is done in two parts: what can be done off the main thread (the scene file, its
// templates, the files of its assets, the renderer's first rasters) by a ScenePreload on a
// worker thread; then, at the end of a frame, after deferred destruction, the scene is built
// on the main thread, so no component sees a half-replaced world. A synchronous load builds at
// the end of the frame it is asked for in, waiting for the worker if need be; an asynchronous
// one when its work is done and activation is allowed. Headless (Loading::OnSchedule) the
// worker does a fixed number of units a frame and is waited for at the end of each, so every
// run sees the same progress in the same frames.
//
// A scene name that names no scene file is logged as an error and the load is not made: the
// active scene stays, and LoadFailed tells its components. A name that is a path is a content
// error.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/scene_preload.hpp"
#include "engine/core/event.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AsyncSceneLoad {
public:
    // 0 to 0.9 as the work is done, 0.9 while activation is held back, 1 once the scene is built.
    // It never goes back, though a template found on the way may add more work than was done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
};

// How a load's worker is driven: freely, its progress read as it comes (a live window), or a
// fixed number of units a frame, waited for (headless runs, tests).
enum class Loading { WhenReady, OnSchedule };

// A world system, made on first use (see Scenes).
class SceneManager : public WorldSystem {
public:
    // Units of loading work a frame when loading on schedule.
    static constexpr int UnitsPerFrame = 16;
    // The share of an asynchronous load's progress that its work fills.
    static constexpr float WorkProgress = 0.9f;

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

    void SetLoading(Loading loading) { loading_ = loading; }
    // The renderer's part of loading ahead; null for none. It is asked only for loads
    // requested while it is set, and given back their work only if it still is.
    void SetPreloader(ScenePreloader* preloader) { preloader_ = preloader; }

    // Replaces all loaded scenes at the end of the frame; false (logged) when there is no
    // such scene. An asynchronous load of the same scene is finished and used.
    bool LoadScene(const std::string& name);
    bool LoadScene(int index);
    // Replaces all loaded scenes at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    // The same with a scene description held in memory; file names it in error messages.
    void LoadSceneNow(const std::string& name, const nlohmann::json& scene, const std::string& file);
    // Loads on the worker over the coming frames, holding at 0.9 until allowSceneActivation;
    // null (logged) when there is no such scene. A newer load replaces a pending one.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    // A load asked for a scene that does not exist, with the name asked for (empty for a
    // position outside the scene list).
    Event<const std::string&> LoadFailed;

    // Applies a due load at the end of each frame.
    void EndOfFrame() override;

private:
    struct Pending {
        std::unique_ptr<ScenePreload> preload;
        ScenePreloader* preloader;              // the one that made its stage
        std::shared_ptr<AsyncSceneLoad> async;  // null for a synchronous load
    };
    // Whether the scene exists; logs and tells LoadFailed when it does not.
    bool Found(const std::string& name);
    bool Refuse(const std::string& asked, const std::string& name);
    Pending Start(const std::string& name);
    // Builds the scene the work is for.
    void Apply(Pending pending);

    World& world_;
    std::vector<std::string> sceneList_;
    std::string activeName_;
    int activeScene_ = 0;
    Loading loading_ = Loading::OnSchedule;
    ScenePreloader* preloader_ = nullptr;
    std::optional<Pending> pendingLoad_;  // the synchronous load of this frame
    std::optional<Pending> pendingAsync_;
    int nextSceneId_ = 1;
};

// The world's scene manager.
SceneManager& Scenes(World& world);

}  // namespace engine
