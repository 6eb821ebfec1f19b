#pragma once
// How each field type is read from content JSON. A type is readable when FieldCodec<T> has a
// Read(T&, const json&, LoadContext&) that fails through ctx.Fail with a clear message.
//
// Forms: bool, int and float as JSON values; strings; vectors as [x, y] / [x, y, z]; colours
// as [r, g, b, a] floats or "#rrggbb[aa]"; enums by name or value; references to objects of
// the same file as {"ref": "id", "path": "Child"} (a component reference resolves the
// component on that object); assets by path below content/; lists as arrays; records with a
// static Reflect(RecordBuilder<R>&) as objects. Numbers are finite and fit their type (a float
// or an int); lists hold at most kMaxListItems; records, like every level of authored data,
// have no members but the declared ones.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/enums/named_enum.hpp"
#include "engine/json/json_number.hpp"
#include "engine/math/types.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/field_limits.hpp"
#include "engine/reflect/load_context.hpp"
#include "engine/reflect/operation_argument.hpp"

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
        std::optional<int> value = IntValue(j);
        if (!value) ctx.Fail("expected an integer within an int's range");
        out = *value;
    }
};

template <>
struct FieldCodec<float> {
    static void Read(float& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        std::optional<float> value = FiniteFloat(j);
        if (!value) ctx.Fail("expected a finite number within a float's range");
        out = *value;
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
            std::optional<int> number = IntValue(j);
            std::optional<E> v = number ? EnumFromValue<E>(*number) : std::nullopt;
            if (!v) ctx.Fail(j.dump() + " is not a value of this enumeration");
            out = *v;
        } else if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            auto v = EnumFromName<E>(name);
            if (!v)
                ctx.FailUnknownName(name, "\"" + name + "\" is not a value of this enumeration",
                                    kEnumNames<E>);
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

// The argument of an operation called by name: true, false, a number, a string, or null for none.
template <>
struct FieldCodec<OperationArgument> {
    static void Read(OperationArgument& out, const nlohmann::json& j, LoadContext& ctx);
};

// Fails unless the list holds at most `most` items.
void CheckListSize(const nlohmann::json& list, size_t most, LoadContext& ctx);

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        CheckListSize(j, kMaxListItems, ctx);
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, i);
            FieldCodec<T>::Read(out[i], j[i], ctx);
        }
    }
};

// Reads a field's value through its codec within the field's limits.
template <class M>
void ReadLimited(M& out, const nlohmann::json& j, const Limits& limits, LoadContext& ctx);

// Small nested records: struct R { float A; static void Reflect(RecordBuilder<R>& r) { r.Field("A", &R::A); }
// };

template <class R>
class RecordBuilder {
public:
    RecordBuilder(R& record, const nlohmann::json& j, LoadContext& ctx)
        : record_(record), json_(j), ctx_(ctx) {}
    template <class M>
    RecordBuilder& Field(const char* name, M R::*member) {
        names_.push_back(name);
        if (auto it = json_.find(name); it != json_.end()) {
            PathScope scope(ctx_, std::string(name));
            FieldCodec<M>::Read(record_.*member, *it, ctx_);
        }
        return *this;
    }
    template <class M>
    RecordBuilder& Field(const char* name, M R::*member, const Limits& limits) {
        names_.push_back(name);
        if (auto it = json_.find(name); it != json_.end()) {
            PathScope scope(ctx_, std::string(name));
            ReadLimited(record_.*member, *it, limits, ctx_);
        }
        return *this;
    }
    // Fails at a member that no Field declared.
    void RejectUndeclared() { ctx_.RejectUnknownMembers(json_, names_, ""); }

private:
    R& record_;
    const nlohmann::json& json_;
    LoadContext& ctx_;
    std::vector<std::string_view> names_;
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
        builder.RejectUndeclared();
    }
};

// A list read item by item (std::vector or a type made from one).
template <class M>
concept AuthoredList = std::is_base_of_v<std::vector<typename M::value_type>, M>;

// Values whose numbers Limits checks: numbers and vectors (and, item by item, lists of them).
template <class M>
concept LimitedNumbers = std::is_arithmetic_v<M> || std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>;

template <class M>
void CheckNumbers(const M& value, const Limits& limits, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<M>) {
        if (!limits.Admits(static_cast<double>(value))) ctx.Fail("expected " + limits.Describe());
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>) {
        for (int i = 0; i < M::length(); ++i) {
            PathScope scope(ctx, static_cast<size_t>(i));
            CheckNumbers(value[i], limits, ctx);
        }
    } else if constexpr (AuthoredList<M>) {
        if constexpr (LimitedNumbers<typename M::value_type>)
            for (size_t i = 0; i < value.size(); ++i) {
                PathScope scope(ctx, i);
                CheckNumbers(value[i], limits, ctx);
            }
    }
}

template <class M>
void ReadLimited(M& out, const nlohmann::json& j, const Limits& limits, LoadContext& ctx) {
    static_assert(LimitedNumbers<M> || AuthoredList<M>, "limits apply to numbers, vectors and lists");
    if constexpr (AuthoredList<M>)
        if (j.is_array()) CheckListSize(j, limits.maxItems, ctx);
    FieldCodec<M>::Read(out, j, ctx);
    CheckNumbers(out, limits, ctx);
}

}  // namespace engine

#include "engine/assets/assets.hpp"

namespace engine {
// Fails at the referring value when no asset exists at the path.
void RequireAsset(const std::string& path, LoadContext& ctx);

template <class T>
void FieldCodec<std::shared_ptr<const T>>::Read(std::shared_ptr<const T>& out, const nlohmann::json& j,
                                                LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the path of an asset, or null");
    const std::string& path = j.get_ref<const std::string&>();
    RequireAsset(path, ctx);
    try {
        out = ctx.assets().template Load<T>(path);
    } catch (const ContentError& e) {
        // Said where it is referred to, with the asset's own place and problem.
        ctx.Fail("the asset \"" + path + "\" cannot be used: " + e.what());
    }
}

// The assets a field's value names (an asset, or a list of them), loaded ahead of reading the
// field: into a copy of the cache, on a worker thread (see ScenePreload). Each one loaded is
// listed; a value that names no asset, or one that fails, is passed over, for reading the
// field to report.
template <class M>
struct AssetsAhead {
    static constexpr bool named = false;
};
template <class T>
struct AssetsAhead<std::shared_ptr<const T>> {
    static constexpr bool named = true;
    static void Load(Assets& assets, const nlohmann::json& j, std::vector<AssetKey>& loaded) {
        if (!j.is_string()) return;
        const std::string& path = j.get_ref<const std::string&>();
        if (!assets.Exists(path)) return;
        try {
            bool fresh = !assets.Find<T>(path);
            std::shared_ptr<const T> asset = assets.Load<T>(path);
            if constexpr (requires { asset->Prefetch(); })
                if (fresh) asset->Prefetch();
            loaded.push_back({typeid(T), path});
        } catch (const ContentError&) {
        }
    }
};
template <class T>
struct AssetsAhead<std::vector<std::shared_ptr<const T>>> {
    static constexpr bool named = true;
    static void Load(Assets& assets, const nlohmann::json& j, std::vector<AssetKey>& loaded) {
        if (j.is_array())
            for (const nlohmann::json& item : j)
                AssetsAhead<std::shared_ptr<const T>>::Load(assets, item, loaded);
    }
};
}  // namespace engine
