/*
 * Replaces the active scene, either at once through LoadSceneNow or at the end of a frame.
 * LoadScene and LoadSceneAsync start a ScenePreload and store it in pendingLoad_ or pendingAsync_;
 * EndOfFrame decides when it is ready and passes it to Apply, which adopts its assets and builds
 * the scene. pendingLoad_ goes first and cancels a waiting asynchronous load. On these two paths a
 * name that breaks the naming rule throws, while a proper name without a file is logged and
 * broadcast through LoadFailed, and the active scene stays.
 */
#include "engine/content/scene_manager.hpp"

#include <algorithm>

#include "engine/assets/assets.hpp"
#include "engine/content/object_builder.hpp"
#include "engine/content/scene_name.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {

SceneManager& Scenes(World& world) {
    return world.system<SceneManager>();
}

namespace {
std::string ScenePath(const std::string& name) {
    return "scenes/" + name + ".json";
}

// The file of a scene asked for by name; a name that is a path is a content error.
std::string RequestedScenePath(const std::string& name) {
    if (!IsSceneName(name))
        throw ContentError(ScenePath(name), "", "\"" + name + "\" is not a scene name: " + SceneNameRule);
    return ScenePath(name);
}
}  // namespace

void SceneManager::LoadSceneList() {
    const std::string file = "scenes.json";
    nlohmann::json j = world_.assets().ReadJson(file);
    LoadContext ctx(world_, file);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        ctx.Fail("expected {\"scenes\": [\"Scene-Name\", ...]}");
    static constexpr std::string_view kListMembers[] = {"scenes"};
    ctx.RejectUnknownMembers(j, kListMembers, "the scene list");
    std::vector<std::string> names;
    PathScope scope(ctx, std::string("scenes"));
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        PathScope item(ctx, i);
        const auto& n = j["scenes"][i];
        if (!n.is_string()) ctx.Fail("expected a scene name");
        if (!IsSceneName(n.get<std::string>())) ctx.Fail(SceneNameRule);
        if (!world_.assets().Exists(ScenePath(n.get<std::string>())))
            ctx.Fail("the scene \"" + n.get<std::string>() + "\" has no file " +
                     ScenePath(n.get<std::string>()));
        names.push_back(n.get<std::string>());
    }
    if (names.empty()) ctx.Fail("the scene list is empty");
    // Assigned once every entry has passed, so a bad list leaves the former one in place.
    sceneList_ = std::move(names);
}

// A name listed twice gives its first position, an unlisted one -1.
int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::SceneFileExists(const std::string& name) const {
    return IsSceneName(name) && world_.assets().Exists(ScenePath(name));
}

bool SceneManager::Found(const std::string& name) {
    // Refuse returns false, so a missing scene is reported and turned into the result in one step.
    return SceneFileExists(name) || Refuse("\"" + name + "\"", name);
}

bool SceneManager::Refuse(const std::string& asked, const std::string& name) {
    Log::Error("Cannot load the scene " + asked + ": there is no such scene; \"" + activeName_ + "\" stays");
    LoadFailed.Broadcast(name);
    return false;
}

// The preloader is stored with the load so that Apply can tell whether preloader_ has been
// exchanged since.
SceneManager::Pending SceneManager::Start(const std::string& name) {
    std::unique_ptr<PreloadStage> stage = preloader_ ? preloader_->NewStage() : nullptr;
    return {std::make_unique<ScenePreload>(name, world_.assets(), std::move(stage)), preloader_, nullptr};
}

bool SceneManager::LoadScene(const std::string& name) {
    // Called for its exception alone; the path is not needed here.
    RequestedScenePath(name);
    if (!Found(name)) return false;
    if (pendingAsync_ && pendingAsync_->preload->name() == name) {
        // Takes over the work already begun for this scene together with its AsyncSceneLoad, which
        // Apply then completes whatever allowSceneActivation says.
        pendingLoad_ = std::move(pendingAsync_);
        // A moved-from optional still holds a value, and its preload pointer is now null.
        pendingAsync_.reset();
    } else {
        pendingLoad_ = Start(name);
    }
    pendingLoad_->preload->AllowAll();
    return true;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size()))
        return Refuse("at position " + std::to_string(index) + " of the scene list", "");
    return LoadScene(sceneList_[static_cast<size_t>(index)]);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    RequestedScenePath(name);
    if (!Found(name)) return nullptr;
    pendingAsync_ = Start(name);
    if (loading_ == Loading::OnSchedule)
        pendingAsync_->preload->Allow(UnitsPerFrame);
    else
        pendingAsync_->preload->AllowAll();
    pendingAsync_->async = std::make_shared<AsyncSceneLoad>();
    pendingAsync_->async->name_ = name;
    return pendingAsync_->async;
}

void SceneManager::EndOfFrame() {
    if (pendingLoad_) {
        // Every loaded scene is replaced: a pending asynchronous load of another is given up.
        pendingAsync_.reset();
        Pending load = std::move(*pendingLoad_);
        // Emptied before Apply, because Apply wakes the new objects and a LoadScene called from an
        // Awake must stay stored for the next EndOfFrame.
        pendingLoad_.reset();
        load.preload->WaitFinished();
        Apply(std::move(load));
        return;
    }
    if (!pendingAsync_) return;
    ScenePreload& preload = *pendingAsync_->preload;
    AsyncSceneLoad& async = *pendingAsync_->async;
    // On schedule the frame waits for the work allowed so far, so progress follows the count of
    // frames and not the speed of the loading; otherwise it only asks and never blocks.
    bool finished = loading_ == Loading::OnSchedule ? preload.WaitIdle() : preload.finished();
    // The maximum keeps the reported progress from going back. Apply sets the final 1.
    async.progress_ = std::max(async.progress_, WorkProgress * preload.progress());
    if (finished && async.allowSceneActivation) {
        Pending load = std::move(*pendingAsync_);
        pendingAsync_.reset();
        Apply(std::move(load));
    } else if (loading_ == Loading::OnSchedule) {
        preload.Allow(UnitsPerFrame);
    }
}

void SceneManager::Apply(Pending pending) {
    ScenePreload& preload = *pending.preload;
    const nlohmann::json& scene = preload.scene();
    // Adopted before the scene is built, so that the templates and other assets it names are found
    // already loaded.
    world_.assets().Adopt(preload.assets());
    LoadSceneNow(preload.name(), scene, preload.file());
    // The stage is taken only by the preloader that made it, not by one set while the load was
    // running.
    if (preload.stage() && pending.preloader && pending.preloader == preloader_)
        preloader_->Take(*preload.stage(), world_.assets());
    // Marked last, so during the Awake calls of the new scene the load does not yet count as done.
    if (pending.async) {
        pending.async->progress_ = 1;
        pending.async->done_ = true;
    }
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const std::string file = RequestedScenePath(name);
    // Unlike LoadScene, this throws for a missing scene instead of broadcasting LoadFailed.
    if (!world_.assets().Exists(file)) throw ContentError(file, "", "no scene named \"" + name + "\"");
    LoadSceneNow(name, world_.assets().ReadJson(file), file);
}

void SceneManager::LoadSceneNow(const std::string& name, const nlohmann::json& j, const std::string& file) {
    // The outer shape is checked before anything is destroyed, so a file that fails here leaves
    // the old scene standing. Errors inside the objects come after it is gone.
    LoadContext check(world_, file);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        check.Fail("a scene file is {\"objects\": [ ... ]}");
    static constexpr std::string_view kSceneMembers[] = {"objects"};
    check.RejectUnknownMembers(j, kSceneMembers, "a scene file");

    // Unload everything that does not survive scene loads.
    for (GameObject* root : world_.RootObjects())
        if (root->scene() != GameObject::PersistentScene) world_.DestroyImmediate(*root);
    world_.ReapDestroyed();

    activeName_ = name;
    // Each load gets a new id, even of the same scene, so its roots differ from those of an
    // earlier load.
    int sceneId = activeScene_ = ++nextSceneId_;
    if (Trace* trace = world_.trace()) trace->Write({{"scene", name}});

    // One builder serves the whole file: kMaxObjects counts across all roots, and no object wakes
    // until the last one exists.
    ObjectBuilder builder(world_);
    LoadContext& ctx = builder.NewContext(file);
    std::vector<GameObject*> roots;
    PathScope scope(ctx, std::string("objects"));
    const auto& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        PathScope item(ctx, i);
        GameObject& root = builder.Add(objects[i], nullptr, ctx);
        // Set before Finish, so that the root already belongs to the new scene when it wakes.
        root.SetScene(sceneId);
        roots.push_back(&root);
    }
    builder.Finish(roots);
}

}  // namespace engine
