#include "engine/content/object_builder.hpp"

#include "engine/content/template_asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

namespace {
using nlohmann::json;

const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                   "rotation", "scale", "components", "children", "template", "overrides"};

void CheckKeys(const json& spec, LoadContext& ctx) {
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys)
            known = known || it.key() == k;
        if (!known) {
            PathScope scope(ctx, it.key());
            ctx.Fail("unknown member \"" + it.key() + "\" of an object description");
        }
    }
}

std::string ReadString(const json& spec, const char* key, LoadContext& ctx) {
    PathScope scope(ctx, std::string(key));
    if (!spec[key].is_string()) ctx.Fail("expected a string");
    return spec[key].get<std::string>();
}
}  // namespace

ObjectBuilder::ObjectBuilder(World& world) : world_(world), record_(std::make_shared<InstanceRecord>()) {}
ObjectBuilder::~ObjectBuilder() = default;

LoadContext& ObjectBuilder::NewContext(const std::string& file) {
    record_->contexts.push_back(std::make_unique<LoadContext>(world_, file));
    return *record_->contexts.back();
}

GameObject& ObjectBuilder::Add(const json& spec, Transform* parent, LoadContext& ctx) {
    return Build(spec, parent, ctx);
}

void ObjectBuilder::ApplyPlacement(GameObject& go, const json& spec, LoadContext& ctx) {
    if (spec.contains("name")) go.SetName(ReadString(spec, "name", ctx));
    if (spec.contains("tag")) go.SetTag(ReadString(spec, "tag", ctx));
    if (spec.contains("layer")) {
        std::string layer = ReadString(spec, "layer", ctx);
        int index = Layers::FromName(layer);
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
            t.SetLocalRotation(ZRotation(r.get<float>()));
        } else {
            Vec3 euler;
            FieldCodec<Vec3>::Read(euler, r, ctx);
            t.SetLocalRotation(Quat(glm::radians(euler)));
        }
    }
    if (spec.contains("scale")) {
        PathScope scope(ctx, std::string("scale"));
        const json& s = spec["scale"];
        if (s.is_number()) {
            t.SetLocalScale(s.get<float>());
        } else {
            Vec3 scale;
            FieldCodec<Vec3>::Read(scale, s, ctx);
            t.SetLocalScale(scale);
        }
    }
}

void ObjectBuilder::AddComponents(GameObject& go, const json& list, LoadContext& ctx) {
    PathScope scope(ctx, std::string("components"));
    if (!list.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx, i);
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.Fail("a component needs a \"type\" naming a registered component");
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = Registry::Find(type);
        if (!info || !info->create) ctx.Fail("\"" + type + "\" is not a component type");
        Component& component = go.AttachComponent(info->create());
        record_->sources.push_back({&component, &c, &ctx, ctx.path()});
    }
}

GameObject& ObjectBuilder::Build(const json& spec, Transform* parent, LoadContext& ctx) {
    if (!spec.is_object()) ctx.Fail("expected an object description");
    CheckKeys(spec, ctx);
    if (spec.contains("template")) return BuildTemplateInstance(spec, parent, ctx);
    if (spec.contains("overrides")) {
        PathScope scope(ctx, std::string("overrides"));
        ctx.Fail("\"overrides\" belongs to template instances");
    }
    GameObject& go = world_.CreateUninitialized("GameObject", parent);
    if (spec.contains("id")) ctx.AddId(ReadString(spec, "id", ctx), go);
    ApplyPlacement(go, spec, ctx);
    if (spec.contains("components")) AddComponents(go, spec["components"], ctx);
    if (spec.contains("children")) {
        PathScope scope(ctx, std::string("children"));
        const json& children = spec["children"];
        if (!children.is_array()) ctx.Fail("expected an array of objects");
        for (size_t i = 0; i < children.size(); ++i) {
            PathScope item(ctx, i);
            Build(children[i], &go.transform(), ctx);
        }
    }
    return go;
}

GameObject& ObjectBuilder::BuildTemplateInstance(const json& spec, Transform* parent, LoadContext& ctx) {
    std::string path = ReadString(spec, "template", ctx);
    std::shared_ptr<const TemplateAsset> asset;
    {
        PathScope scope(ctx, std::string("template"));
        if (!world_.assets().Exists(path)) ctx.Fail("the template \"" + path + "\" does not exist");
        asset = world_.assets().Load<TemplateAsset>(path);
    }
    record_->templates.push_back(asset);
    LoadContext& inner = NewContext(asset->path);
    GameObject& go = Build(asset->root, parent, inner);
    // The instance's own values, read in the outer file.
    if (spec.contains("id")) ctx.AddId(ReadString(spec, "id", ctx), go);
    ApplyPlacement(go, spec, ctx);
    if (spec.contains("overrides")) ApplyOverrides(go, spec["overrides"], ctx);
    if (spec.contains("components")) AddComponents(go, spec["components"], ctx);
    if (spec.contains("children")) {
        PathScope scope(ctx, std::string("children"));
        const json& children = spec["children"];
        if (!children.is_array()) ctx.Fail("expected an array of objects");
        for (size_t i = 0; i < children.size(); ++i) {
            PathScope item(ctx, i);
            Build(children[i], &go.transform(), ctx);
        }
    }
    return go;
}

void ObjectBuilder::ApplyOverrides(GameObject& root, const json& overrides, LoadContext& ctx) {
    PathScope scope(ctx, std::string("overrides"));
    if (!overrides.is_object()) ctx.Fail("expected {\"Child/Path\": {...}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        PathScope entry(ctx, it.key());
        GameObject* target = &root;
        if (!it.key().empty()) {
            Transform* t = root.transform().Find(it.key());
            if (!t) ctx.Fail("the template has no child at \"" + it.key() + "\"");
            target = &t->gameObject();
        }
        const json& values = it.value();
        if (!values.is_object()) ctx.Fail("expected an object of placement values and component fields");
        json placement = json::object();
        for (auto v = values.begin(); v != values.end(); ++v) {
            const std::string& key = v.key();
            if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
                key == "rotation" || key == "scale") {
                placement[key] = v.value();
                continue;
            }
            const TypeInfo* info = Registry::Find(key);
            PathScope field(ctx, key);
            if (!info) ctx.Fail("\"" + key + "\" is neither a placement value nor a component type");
            Component* component = nullptr;
            for (auto& c : target->components())
                if (Registry::Find(*c) == info) component = c.get();
            if (!component) ctx.Fail("the object \"" + target->name() + "\" has no " + key);
            record_->sources.push_back({component, &v.value(), &ctx, ctx.path()});
        }
        ApplyPlacement(*target, placement, ctx);
    }
}

void ReadComponentFields(Component& component, const json& fields, LoadContext& ctx) {
    const TypeInfo* info = Registry::Find(component);
    if (!fields.is_object()) ctx.Fail("expected an object of field values");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        PathScope scope(ctx, key);
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, it.value(), ctx);
            component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = info ? info->FindField(key) : nullptr;
        if (!field)
            ctx.Fail("the component " + (info ? info->name : std::string("?")) + " has no field \"" + key +
                     "\"");
        field->read(component, it.value(), ctx);
    }
}

std::shared_ptr<InstanceRecord> ObjectBuilder::Finish(const std::vector<GameObject*>& roots) {
    for (auto& source : record_->sources) {
        source.context->SetPath(source.path);
        ReadComponentFields(*source.component, *source.fields, *source.context);
    }
    for (GameObject* root : roots)
        root->Initialize();
    return record_;
}

}  // namespace engine
