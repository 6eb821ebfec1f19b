#include "engine/content/scene_manager.hpp"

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
    sceneList_ = std::move(names);
}

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::SceneFileExists(const std::string& name) const {
    return IsSceneName(name) && world_.assets().Exists(ScenePath(name));
}

void SceneManager::LoadScene(const std::string& name) {
    RequestedScenePath(name);
    pendingName_ = name;
}

void SceneManager::LoadScene(int index) {
    if (index >= 0 && index < static_cast<int>(sceneList_.size()))
        pendingName_ = sceneList_[static_cast<size_t>(index)];
    else
        Log::Error("No scene at position " + std::to_string(index) + " of the scene list");
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    RequestedScenePath(name);
    pendingAsync_ = std::make_shared<AsyncSceneLoad>();
    pendingAsync_->name_ = name;
    pendingAsync_->allowSceneActivation = true;
    return pendingAsync_;
}

void SceneManager::EndOfFrame() {
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // Reading the file is the first step; activation waits for permission.
        op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(++op->framesWaited));
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            pendingAsync_.reset();
            LoadSceneNow(op->name_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
    if (!pendingName_.empty()) {
        std::string name = std::exchange(pendingName_, {});
        LoadSceneNow(name);
    }
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const std::string file = RequestedScenePath(name);
    if (!world_.assets().Exists(file)) throw ContentError(file, "", "no scene named \"" + name + "\"");
    LoadSceneNow(name, world_.assets().ReadJson(file), file);
}

void SceneManager::LoadSceneNow(const std::string& name, const nlohmann::json& j, const std::string& file) {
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
    int sceneId = activeScene_ = ++nextSceneId_;
    if (Trace* trace = world_.trace()) trace->Write({{"scene", name}});

    ObjectBuilder builder(world_);
    LoadContext& ctx = builder.NewContext(file);
    std::vector<GameObject*> roots;
    PathScope scope(ctx, std::string("objects"));
    const auto& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        PathScope item(ctx, i);
        GameObject& root = builder.Add(objects[i], nullptr, ctx);
        root.SetScene(sceneId);
        roots.push_back(&root);
    }
    builder.Finish(roots);
}

}  // namespace engine
