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
//
// Limits: objects nest at most kMaxNestingLevels deep (counted through template instances),
// one build makes at most kMaxObjects objects, and templates never instance themselves.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/types.hpp"
#include "engine/reflect/load_context.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;
struct TemplateAsset;

// Levels of objects below the top-level object of a scene file or template instance.
inline constexpr int kMaxNestingLevels = 64;
// Objects one scene file or one template instance makes, with the contents of its templates.
inline constexpr int kMaxObjects = 10000;

// An object's local placement.
struct LocalPlacement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    static LocalPlacement Of(const Transform& transform);
    void ApplyTo(Transform& transform) const;
};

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
    LocalPlacement rootPlacement;  // the template's own placement of its root, as authored
};

class ObjectBuilder {
public:
    explicit ObjectBuilder(World& world);
    ~ObjectBuilder();

    // Pass 1 for one top-level description of a file (a scene's object, a template's root).
    GameObject& Add(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    // Pass 1 for a template instantiated at run time, as a root.
    GameObject& AddTemplate(const TemplateAsset& asset);
    // Passes 2 and 3; returns the record of field sources. Roots listed are initialised.
    std::shared_ptr<InstanceRecord> Finish(const std::vector<GameObject*>& roots);

    LoadContext& NewContext(const std::string& file);
    InstanceRecord& record() { return *record_; }

private:
    GameObject& Build(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    GameObject& BuildTemplateInstance(const nlohmann::json& spec, Transform* parent, LoadContext& ctx);
    // The template's root, built under parent; ctx is where the instance names the template.
    GameObject& BuildTemplateRoot(const std::shared_ptr<const TemplateAsset>& asset, Transform* parent,
                                  LoadContext& ctx);
    void BuildChildren(GameObject& go, const nlohmann::json& spec, LoadContext& ctx);
    void ApplyPlacement(GameObject& go, const nlohmann::json& spec, LoadContext& ctx);
    void AddComponents(GameObject& go, const nlohmann::json& list, LoadContext& ctx);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, LoadContext& ctx);

    World& world_;
    std::shared_ptr<InstanceRecord> record_;
    std::vector<std::string> templateChain_;  // templates being built, outermost first
    int level_ = 0;                           // of the object being built
    int objects_ = 0;
};

// Reads the authored fields of one component from a JSON object (unknown fields are errors).
void ReadComponentFields(Component& component, const nlohmann::json& fields, LoadContext& ctx);

}  // namespace engine
