#pragma once
// How each field type is read from content JSON. A type is readable when FieldCodec<T> has a
// Read(T&, const json&, LoadContext&) that fails through ctx.Fail with a clear message.
//
// Forms: bool, int and float as JSON values; strings; vectors as [x, y] / [x, y, z]; colours
// as [r, g, b, a] floats or "#rrggbb[aa]"; enums by name or value; references to objects of
// the same file as {"ref": "id", "path": "Child"} (a component reference resolves the
// component on that object); assets by path below content/; lists as arrays; records with a
// static Reflect(RecordBuilder<R>&) as objects.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/enums/named_enum.hpp"
#include "engine/math/types.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/load_context.hpp"

namespace engine {

class Assets;

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static void Read(int& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected an integer");
        out = j.get<int>();
    }
};

template <>
struct FieldCodec<float> {
    static void Read(float& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<float>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        out = j.get<std::string>();
    }
};

float ReadVectorComponent(const nlohmann::json& j, size_t index, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
        out = {ReadVectorComponent(j, 0, ctx), ReadVectorComponent(j, 1, ctx)};
    }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z]");
        out = {ReadVectorComponent(j, 0, ctx), ReadVectorComponent(j, 1, ctx),
               j.size() == 3 ? ReadVectorComponent(j, 2, ctx) : 0.0f};
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const nlohmann::json& j, LoadContext& ctx);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(E& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
        } else if (j.is_string()) {
            auto v = EnumFromName<E>(j.get<std::string>());
            if (!v) ctx.Fail("\"" + j.get<std::string>() + "\" is not a value of this enumeration");
            out = *v;
        } else {
            ctx.Fail("expected the name or the number of an enumeration value");
        }
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(Ref<GameObject>& out, const nlohmann::json& j, LoadContext& ctx) {
        out = Ref<GameObject>(ctx.ResolveObject(j));
    }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static void Read(Ref<Transform>& out, const nlohmann::json& j, LoadContext& ctx) {
        GameObject* go = ctx.ResolveObject(j);
        out = Ref<Transform>(go ? &go->transform() : nullptr);
    }
};

// A reference to a component: the first component of that type on the referenced object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>>> {
    static void Read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        GameObject* go = ctx.ResolveObject(j);
        if (!go) {
            out.reset();
            return;
        }
        T* component = go->GetComponent<T>();
        if (!component) ctx.Fail("the object \"" + go->name() + "\" has no component of the referenced type");
        out = Ref<T>(component);
    }
};

// Assets: shared, immutable, loaded once by path. T provides
//   static std::shared_ptr<const T> Load(Assets&, const std::string& path)
// which throws ContentError on a bad file.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static void Read(std::shared_ptr<const T>& out, const nlohmann::json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, i);
            FieldCodec<T>::Read(out[i], j[i], ctx);
        }
    }
};

// Small nested records: struct R { float A; static void Reflect(RecordBuilder<R>& r) { r.Field("A", &R::A); }
// };
template <class R>
class RecordBuilder {
public:
    RecordBuilder(R& record, const nlohmann::json& j, LoadContext& ctx)
        : record_(record), json_(j), ctx_(ctx) {}
    template <class M>
    RecordBuilder& Field(const char* name, M R::*member) {
        if (auto it = json_.find(name); it != json_.end()) {
            PathScope scope(ctx_, std::string(name));
            FieldCodec<M>::Read(record_.*member, *it, ctx_);
        }
        return *this;
    }

private:
    R& record_;
    const nlohmann::json& json_;
    LoadContext& ctx_;
};

template <class R>
concept ReflectedRecord = requires(RecordBuilder<R>& b) {
    R::Reflect(b);
};

template <ReflectedRecord R>
struct FieldCodec<R> {
    static void Read(R& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        RecordBuilder<R> builder(out, j, ctx);
        R::Reflect(builder);
    }
};

}  // namespace engine

#include "engine/assets/assets.hpp"

namespace engine {
template <class T>
void FieldCodec<std::shared_ptr<const T>>::Read(std::shared_ptr<const T>& out, const nlohmann::json& j,
                                                LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the path of an asset, or null");
    out = ctx.assets().template Load<T>(j.get<std::string>());
}
}  // namespace engine
