#pragma once
// What field readers need while a content file is read: the file's name and the JSON pointer
// of the value being read (for error messages), the objects of the file by id (for
// references), and the asset cache. Asset loaders that read JSON (curves, animation clips)
// make one from the asset cache alone: their files hold no objects.

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/content_error.hpp"

namespace engine {

class Assets;
class GameObject;
class World;

class LoadContext {
public:
    LoadContext(World& world, std::string file);
    LoadContext(Assets& assets, std::string file) : assets_(assets), file_(std::move(file)) {}

    Assets& assets() const { return assets_; }
    // The world a scene or template file is built in; not for the contexts of asset files.
    World& world() const { return *world_; }
    const std::string& file() const { return file_; }

    // The JSON pointer of the value being read.
    std::string pointer() const;
    void Push(const std::string& token) { path_.push_back(token); }
    void Push(size_t index) { path_.push_back(std::to_string(index)); }
    void Pop() { path_.pop_back(); }
    const std::vector<std::string>& path() const { return path_; }
    void SetPath(std::vector<std::string> path) { path_ = std::move(path); }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(file_, pointer(), problem);
    }
    // Fails with the problem of an unknown name, followed by a hint at the nearest known one.
    [[noreturn]] void FailUnknownName(std::string_view name, const std::string& problem,
                                      std::span<const std::string_view> known) const;
    // Fails at the first member of the object whose name is not known: "unknown member \"Radus\"
    // of <what>" with the hint. What may be empty.
    void RejectUnknownMembers(const nlohmann::json& object, std::span<const std::string_view> known,
                              std::string_view what);

    // Objects of this file by their "id".
    void AddId(const std::string& id, GameObject& object);
    GameObject* FindId(const std::string& id) const;
    // Resolves {"ref": id, "path": "Child/Grandchild"}; null for JSON null.
    GameObject* ResolveObject(const nlohmann::json& value);

private:
    Assets& assets_;
    World* world_ = nullptr;
    std::string file_;
    std::vector<std::string> path_;
    std::unordered_map<std::string, GameObject*> ids_;
};

// Pushes a path token for the lifetime of the scope.
class PathScope {
public:
    template <class Token>
    PathScope(LoadContext& ctx, const Token& token) : ctx_(ctx) {
        ctx_.Push(token);
    }
    ~PathScope() { ctx_.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace engine
