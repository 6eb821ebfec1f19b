#include "engine/reflect/load_context.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

LoadContext::LoadContext(World& world, std::string file) : LoadContext(world.assets(), std::move(file)) {
    world_ = &world;
}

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

void LoadContext::AddId(const std::string& id, GameObject& object) {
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
    std::string id = value["ref"].get<std::string>();
    GameObject* target = FindId(id);
    if (!target) Fail("no object with the id \"" + id + "\" in this file");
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
