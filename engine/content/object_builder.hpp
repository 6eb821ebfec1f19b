#pragma once
// Builds scene objects from content JSON (scene files and templates) in three passes:
// every object and component is created, then every authored field is read (so references
// may point anywhere in the file), then the new roots wake up (Awake, OnEnable).
//
// An object description:
//   {"id": "comet", "name": "Comet", "tag": "Player", "layer": "Default", "active": true,
//    "position": [x, y, z], "rotation": degrees about z | [x, y, z], "scale": s | [x, y, z],
//    "components": [{"type": "Slingshot", "enabled": true, "<Field>": value, ...}],
//    "children": [ ... ]}
// An instance of a template:
//   {"template": "templates/planet.json", "id": ..., "name": ..., "position": ...,
//    "overrides": {"Child/Path": {"active": false, "<ComponentType>": {"<Field>": value}}},
//    "components": [ ...added to the root... ], "children": [ ...added to the root... ]}

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/load_context.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;
struct TemplateAsset;

// What an instance was built from, kept so that the object pool can restore authored values.
struct InstanceRecord {
    struct FieldSource {
        Component* component;
        const nlohmann::json* fields;  // the component's authored values (inside a kept file)
        LoadContext* context;
        std::vector<std::string> path;  // JSON pointer tokens of the fields object
    };
    std::vector<std::unique_ptr<LoadContext>> contexts;
    std::vector<std::shared_ptr<const TemplateAsset>> templates;  // keeps the JSON alive
    std::vector<FieldSource> sources;
};

class ObjectBuilder {
public:
    explicit ObjectBuilder(World& world);
    ~ObjectBuilder();

    // Pass 1 for one top-level description of a file (a scene's object, a template's root).
    GameObject& Add(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    // Passes 2 and 3; returns the record of field sources. Roots listed are initialised.
    std::shared_ptr<InstanceRecord> Finish(const std::vector<GameObject*>& roots);

    LoadContext& NewContext(const std::string& file);
    InstanceRecord& record() { return *record_; }

private:
    GameObject& Build(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    GameObject& BuildTemplateInstance(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    void ApplyPlacement(GameObject& go, const nlohmann::json& spec, LoadContext& ctx);
    void AddComponents(GameObject& go, const nlohmann::json& list, LoadContext& ctx);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, LoadContext& ctx);

    World& world_;
    std::shared_ptr<InstanceRecord> record_;
};

// Reads the authored fields of one component from a JSON object (unknown fields are errors).
void ReadComponentFields(Component& component, const nlohmann::json& fields, LoadContext& ctx);

}  // namespace engine
