/*
 * Tracks where reading stands in a content file and resolves references between its objects.
 * Readers push and pop path tokens as they descend, and a failure turns the current path into the
 * pointer it reports. Ids must be added before a reference to them is resolved, as lookup sees
 * only those already in the table.
 */
#include "engine/reflect/load_context.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/json/nearest_name.hpp"

namespace engine {

// A delegating constructor can't initialise members as well, so the world is set in the body;
// contexts made from assets alone keep it null.
LoadContext::LoadContext(World& world, std::string file) : LoadContext(world.assets(), std::move(file)) {
    world_ = &world;
}

// Escapes as JSON Pointer requires, so a slash inside a name isn't taken for a separator: tokens
// "a/b" and "2" give "/a~1b/2". An empty path gives "", the whole document.
std::string LoadContext::pointer() const {
    std::string out;
    for (auto& token : path_) {
        out += '/';
        for (char c : token) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

void LoadContext::FailUnknownName(std::string_view name, const std::string& problem,
                                  std::span<const std::string_view> known) const {
    Fail(problem + NameHint(name, known));
}

void LoadContext::RejectUnknownMembers(const nlohmann::json& object, std::span<const std::string_view> known,
                                       std::string_view what) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // Pushed before failing so that the pointer ends at the unknown member, not at the object
        // holding it.
        PathScope scope(*this, key);
        FailUnknownName(
            key, "unknown member \"" + key + "\"" + (what.empty() ? "" : " of " + std::string(what)), known);
    }
}

void LoadContext::AddId(const std::string& id, GameObject& object) {
    // emplace leaves an existing entry alone, so a repeated id is detected without replacing the
    // first object. The table does not own the objects.
    if (!ids_.emplace(id, &object).second) Fail("the id \"" + id + "\" is used twice in this file");
}

GameObject* LoadContext::FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

GameObject* LoadContext::ResolveObject(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        Fail("expected a reference {\"ref\": \"id\"} or null");
    static constexpr std::string_view kReferenceMembers[] = {"ref", "path"};
    RejectUnknownMembers(value, kReferenceMembers, "a reference");
    std::string id = value["ref"].get<std::string>();
    GameObject* target = FindId(id);
    if (!target) Fail("no object with the id \"" + id + "\" in this file");
    // The path is searched from the object the id names, and the result is the child's object.
    if (value.contains("path")) {
        if (!value["path"].is_string()) Fail("\"path\" of a reference must be a string");
        std::string path = value["path"].get<std::string>();
        Transform* t = target->transform().Find(path);
        if (!t) Fail("the object \"" + id + "\" has no child at \"" + path + "\"");
        target = &t->gameObject();
    }
    return target;
}

}  // namespace engine
