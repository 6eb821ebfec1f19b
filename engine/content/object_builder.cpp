/*
 * Turns JSON descriptions into world objects and notes where each component's values stand, to
 * read them later. Add and AddTemplate enter the recursive Build, which hands template instances
 * to BuildTemplateInstance; that sends the template's root through Build again in a context of its
 * own, then lays the instance's values over it. Components met on the way are attached and their
 * JSON is appended to record_->sources. Finish reads that list in order, so a later source for the
 * same component wins, and then initialises the roots. It has to follow the last Add, while the
 * JSON is still alive.
 */
#include "engine/content/object_builder.hpp"

#include <algorithm>

#include "engine/content/template_asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

namespace {
using nlohmann::json;

// In an override entry these keys belong to ApplyPlacement; ApplyOverrides takes any other key for
// the name of a component type.
constexpr std::string_view kPlacementKeys[] = {"name",     "tag",      "layer", "active",
                                               "position", "rotation", "scale"};
constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children", "template", "overrides"};

// The key has to be present, since operator[] on a const json object is undefined for a missing
// one. Callers test contains first.
std::string ReadString(const json& spec, const char* key, LoadContext& ctx) {
    PathScope scope(ctx, std::string(key));
    if (!spec[key].is_string()) ctx.Fail("expected a string");
    return spec[key].get<std::string>();
}

// A number scales all axes alike: 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1). Zero on an axis
// is refused, a negative value passes.
Vec3 ReadScale(const json& s, LoadContext& ctx) {
    Vec3 scale(1);
    if (s.is_number()) {
        FieldCodec<float>::Read(scale.x, s, ctx);
        scale = Vec3(scale.x);
    } else {
        // [x, y] leaves z at 1.
        if (!s.is_array() || (s.size() != 2 && s.size() != 3))
            ctx.Fail("expected a number, [x, y] or [x, y, z]");
        for (size_t i = 0; i < s.size(); ++i)
            scale[static_cast<int>(i)] = ReadVectorComponent(s, i, ctx);
    }
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) ctx.Fail("a scale of 0 leaves nothing to see or touch");
    return scale;
}

// Counts a level of objects for the lifetime of the scope.
class LevelScope {
public:
    // An object with no other above it in this build is at level 1, so with kMaxNestingLevels at
    // 64 the 65th level fails.
    LevelScope(int& level, LoadContext& ctx) : level_(level) {
        if (++level_ > kMaxNestingLevels)
            ctx.Fail("objects nest more than " + std::to_string(kMaxNestingLevels) + " levels deep");
    }
    ~LevelScope() { --level_; }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    int& level_;
};
}  // namespace

LocalPlacement LocalPlacement::Of(const Transform& transform) {
    return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

void LocalPlacement::ApplyTo(Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

ObjectBuilder::ObjectBuilder(World& world) : world_(world), record_(std::make_shared<InstanceRecord>()) {}
ObjectBuilder::~ObjectBuilder() = default;

// Held by unique_ptr so that growing the vector leaves valid the references Build passes down and
// the pointers in sources. Each template instance gets its own context, so the ids inside two
// instances of one template stay apart.
LoadContext& ObjectBuilder::NewContext(const std::string& file) {
    record_->contexts.push_back(std::make_unique<LoadContext>(world_, file));
    return *record_->contexts.back();
}

GameObject& ObjectBuilder::Add(const json& spec, Transform* parent, LoadContext& ctx) {
    return Build(spec, parent, ctx);
}

GameObject& ObjectBuilder::AddTemplate(const TemplateAsset& asset) {
    // On the chain from the start, so that a nested template naming this one again is found to be
    // a cycle.
    templateChain_.push_back(asset.path);
    GameObject& root = Build(asset.root, nullptr, NewContext(asset.path));
    templateChain_.pop_back();
    // Taken before the caller moves the root, which InstantiateRecorded does next with this very
    // value.
    record_->rootPlacement = LocalPlacement::Of(root.transform());
    return root;
}

// Writes just the keys that are present, so it serves both to set up a new object and to lay an
// instance's or an override's values over a finished one.
void ObjectBuilder::ApplyPlacement(GameObject& go, const json& spec, LoadContext& ctx) {
    if (spec.contains("name")) go.SetName(ReadString(spec, "name", ctx));
    if (spec.contains("tag")) go.SetTag(ReadString(spec, "tag", ctx));
    if (spec.contains("layer")) {
        std::string layer = ReadString(spec, "layer", ctx);
        int index = Layers::FromName(layer);
        // Entered after ReadString, which adds "layer" to the path itself; any earlier and its
        // errors would name the key twice.
        PathScope scope(ctx, std::string("layer"));
        if (index < 0) ctx.Fail("\"" + layer + "\" is not a layer");
        go.SetLayer(index);
    }
    if (spec.contains("active")) {
        PathScope scope(ctx, std::string("active"));
        bool active = true;
        FieldCodec<bool>::Read(active, spec["active"], ctx);
        go.SetActive(active);
    }
    Transform& t = go.transform();
    if (spec.contains("position")) {
        PathScope scope(ctx, std::string("position"));
        Vec3 p;
        FieldCodec<Vec3>::Read(p, spec["position"], ctx);
        t.SetLocalPosition(p);
    }
    if (spec.contains("rotation")) {
        PathScope scope(ctx, std::string("rotation"));
        const json& r = spec["rotation"];
        if (r.is_number()) {
            float degrees = 0;
            FieldCodec<float>::Read(degrees, r, ctx);
            t.SetLocalRotation(ZRotation(degrees));
        } else {
            Vec3 euler;
            FieldCodec<Vec3>::Read(euler, r, ctx);
            // The authored angles are degrees while glm's quaternion constructor takes radians:
            // [0, 0, 90] is handed over as about (0, 0, 1.571).
            t.SetLocalRotation(Quat(glm::radians(euler)));
        }
    }
    if (spec.contains("scale")) {
        PathScope scope(ctx, std::string("scale"));
        t.SetLocalScale(ReadScale(spec["scale"], ctx));
    }
}

void ObjectBuilder::AddComponents(GameObject& go, const json& list, LoadContext& ctx) {
    PathScope scope(ctx, std::string("components"));
    if (!list.is_array()) ctx.Fail("expected an array of components");
    CheckListSize(list, kMaxListItems, ctx);
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx, i);
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.Fail("a component needs a \"type\" naming a registered component");
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = Registry::Find(type);
        // A type can be registered without a create function; such a type is refused like an
        // unknown one.
        if (!info || !info->create)
            ctx.FailUnknownName(type, "\"" + type + "\" is not a component type", Registry::Names());
        Component& component = go.AttachComponent(info->create());
        // Only the address of c is kept, so its JSON must outlive the reading in Finish. The path
        // is copied because the scopes that spell it have closed by then.
        record_->sources.push_back({&component, &c, &ctx, ctx.path()});
    }
}

void ObjectBuilder::BuildChildren(GameObject& go, const json& spec, LoadContext& ctx) {
    if (!spec.contains("children")) return;
    PathScope scope(ctx, std::string("children"));
    const json& children = spec["children"];
    if (!children.is_array()) ctx.Fail("expected an array of objects");
    for (size_t i = 0; i < children.size(); ++i) {
        PathScope item(ctx, i);
        Build(children[i], &go.transform(), ctx);
    }
}

GameObject& ObjectBuilder::Build(const json& spec, Transform* parent, LoadContext& ctx) {
    if (!spec.is_object()) ctx.Fail("expected an object description");
    // Done ahead of the template branch so that both forms are checked. "overrides" passes here
    // and gets its own message below when the object is not a template instance.
    ctx.RejectUnknownMembers(spec, kObjectKeys, "an object description");
    if (spec.contains("template")) return BuildTemplateInstance(spec, parent, ctx);
    if (spec.contains("overrides")) {
        PathScope scope(ctx, std::string("overrides"));
        ctx.Fail("\"overrides\" belongs to template instances");
    }
    // Counting starts after the template branch: an instance is counted when its template's root
    // comes through here, so it takes one level and one object, not two.
    LevelScope level(level_, ctx);
    if (++objects_ > kMaxObjects)
        ctx.Fail("more than " + std::to_string(kMaxObjects) +
                 " objects: a scene file or a template instance makes at most that many");
    GameObject& go = world_.CreateUninitialized("GameObject", parent);
    if (spec.contains("id")) ctx.AddId(ReadString(spec, "id", ctx), go);
    ApplyPlacement(go, spec, ctx);
    if (spec.contains("components")) AddComponents(go, spec["components"], ctx);
    BuildChildren(go, spec, ctx);
    return go;
}

GameObject& ObjectBuilder::BuildTemplateInstance(const json& spec, Transform* parent, LoadContext& ctx) {
    std::string path = ReadString(spec, "template", ctx);
    std::shared_ptr<const TemplateAsset> asset;
    {
        // Closed again before the root is built, or the errors of the instance's other members
        // would be placed under "template".
        PathScope scope(ctx, std::string("template"));
        if (!world_.assets().Exists(path)) ctx.Fail("the template \"" + path + "\" does not exist");
        asset = world_.assets().Load<TemplateAsset>(path);
    }
    GameObject& go = BuildTemplateRoot(asset, parent, ctx);
    // The instance's own values, read in the outer file.
    if (spec.contains("id")) ctx.AddId(ReadString(spec, "id", ctx), go);
    ApplyPlacement(go, spec, ctx);
    // Comes after the instance's own placement, so an override under the empty key wins over it,
    // and before components and children are added, so overrides reach only what the template
    // made.
    if (spec.contains("overrides")) ApplyOverrides(go, spec["overrides"], ctx);
    if (spec.contains("components")) AddComponents(go, spec["components"], ctx);
    // The level Build took for the root ended on return, so it is raised again: an instance at
    // level 3 gets its added children at level 4.
    LevelScope level(level_, ctx);  // the children are one level below the instance
    BuildChildren(go, spec, ctx);
    return go;
}

GameObject& ObjectBuilder::BuildTemplateRoot(const std::shared_ptr<const TemplateAsset>& asset,
                                             Transform* parent, LoadContext& ctx) {
    // If a holds an instance of b and b one of a, the chain is a, b and the message reads a -> b
    // -> a. The length is limited as well because a template whose root is itself a template
    // instance adds no level for LevelScope to count.
    bool cycle = std::find(templateChain_.begin(), templateChain_.end(), asset->path) != templateChain_.end();
    if (cycle || templateChain_.size() >= static_cast<size_t>(kMaxNestingLevels)) {
        std::string chain;
        for (const std::string& t : templateChain_)
            chain += t + " -> ";
        PathScope scope(ctx, std::string("template"));
        ctx.Fail((cycle ? "templates instance each other: " : "templates nest too deep: ") + chain +
                 asset->path);
    }
    // The sources point into asset->root, so the record shares ownership of the asset.
    record_->templates.push_back(asset);
    templateChain_.push_back(asset->path);
    GameObject& go = Build(asset->root, parent, NewContext(asset->path));
    templateChain_.pop_back();
    return go;
}

void ObjectBuilder::ApplyOverrides(GameObject& root, const json& overrides, LoadContext& ctx) {
    PathScope scope(ctx, std::string("overrides"));
    if (!overrides.is_object()) ctx.Fail("expected {\"Child/Path\": {...}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        PathScope entry(ctx, it.key());
        GameObject* target = &root;
        // An empty key addresses the template's root itself; any other is a child path below it.
        if (!it.key().empty()) {
            Transform* t = root.transform().Find(it.key());
            if (!t) ctx.Fail("the template has no child at \"" + it.key() + "\"");
            target = &t->gameObject();
        }
        const json& values = it.value();
        if (!values.is_object()) ctx.Fail("expected an object of placement values and component fields");
        for (auto v = values.begin(); v != values.end(); ++v) {
            const std::string& key = v.key();
            if (std::find(std::begin(kPlacementKeys), std::end(kPlacementKeys), key) !=
                std::end(kPlacementKeys))
                continue;
            const TypeInfo* info = Registry::Find(key);
            PathScope field(ctx, key);
            if (!info) {
                std::vector<std::string_view> known(std::begin(kPlacementKeys), std::end(kPlacementKeys));
                for (std::string_view type : Registry::Names())
                    known.push_back(type);
                ctx.FailUnknownName(key, "\"" + key + "\" is neither a placement value nor a component type",
                                    known);
            }
            Component* component = nullptr;
            // The loop runs to the end, so of several components of this type the last one is
            // taken.
            for (auto& c : target->components())
                if (Registry::Find(*c) == info) component = c.get();
            if (!component) ctx.Fail("the object \"" + target->name() + "\" has no " + key);
            // ReadComponentFields skips "type" silently, so it has to be refused here to be
            // noticed.
            if (v.value().is_object() && v.value().contains("type")) {
                PathScope type(ctx, std::string("type"));
                ctx.Fail("an override changes fields of the component named by its key; it has no \"type\"");
            }
            // Stands behind the template's own source for this component and is therefore read
            // second: a field the template sets to 5 and the override to 8 ends at 8, and fields
            // not named here keep the template's value. ctx belongs to the overriding file, so
            // errors point there.
            record_->sources.push_back({component, &v.value(), &ctx, ctx.path()});
        }
        ApplyPlacement(*target, values, ctx);
    }
}

// Fields missing from the JSON are left as they are, which is what lets an override's source be
// read on top of the template's.
void ReadComponentFields(Component& component, const json& fields, LoadContext& ctx) {
    const TypeInfo* info = Registry::Find(component);
    if (!fields.is_object()) ctx.Fail("expected an object of field values");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        // Already used by AddComponents to choose the component.
        if (key == "type") continue;
        PathScope scope(ctx, key);
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, it.value(), ctx);
            component.SetEnabled(enabled);
            continue;
        }
        // Without type information "enabled" is the one field accepted.
        const FieldInfo* field = info ? info->FindField(key) : nullptr;
        if (!field) {
            std::vector<std::string_view> known{"enabled"};
            if (info)
                for (const FieldInfo& f : info->fields)
                    known.push_back(f.name);
            ctx.FailUnknownName(
                key,
                "the component " + (info ? info->name : std::string("?")) + " has no field \"" + key + "\"",
                known);
        }
        field->read(component, it.value(), ctx);
    }
}

// Reads the fields of all components before the first root is initialised, so an Awake on one root
// finds the values and references of the others in place.
std::shared_ptr<InstanceRecord> ObjectBuilder::Finish(const std::vector<GameObject*>& roots) {
    for (auto& source : record_->sources) {
        // Restores the path recorded in the first pass, so that an error names the place in the
        // file.
        source.context->SetPath(source.path);
        ReadComponentFields(*source.component, *source.fields, *source.context);
    }
    for (GameObject* root : roots)
        root->Initialize();
    return record_;
}

}  // namespace engine
