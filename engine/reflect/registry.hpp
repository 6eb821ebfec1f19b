#pragma once
// The reflection registry: for each component type its content name, a factory, its authored
// fields and the operations content may call by name. One declaration per field drives
// loading, the object pool's restore of authored values, and the tools.
//
//   class Gate : public engine::Component {
//   public:
//       int RequiredTriggers = 1;              // the default is the member initialiser
//       void MoveGate();
//       static void Reflect(engine::TypeBuilder<Gate>& t) {
//           t.Field("RequiredTriggers", &Gate::RequiredTriggers).Operation("MoveGate", &Gate::MoveGate);
//       }
//   };
//   ENGINE_COMPONENT(Gate);                   // in the .cpp

#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/reflect/operation_argument.hpp"

namespace engine {

class LoadContext;

struct FieldInfo {
    std::string name;
    bool poolRestore = false;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component& destination, const Component& source)> copy;
    // For a field that names assets: loads them ahead into a cache and lists them (see
    // AssetsAhead); empty for other fields.
    std::function<void(Assets&, const nlohmann::json&, std::vector<AssetKey>&)> loadAhead;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const OperationArgument&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool poolRestoreAll = false;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    // Calls the named operation; false if the type has none of that name.
    bool Invoke(Component& target, std::string_view operation, const OperationArgument& arg = {}) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // An authored field. Members of base classes are accepted.
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        return AddField(name, member, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx);
        });
    }
    // An authored field whose numbers or items are limited (engine/reflect/field_limits.hpp).
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member, const Limits& limits) {
        return AddField(name, member,
                        [member, limits](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                            ReadLimited(static_cast<T&>(c).*member, j, limits, ctx);
                        });
    }
    // Marks the field declared last to be restored when the object pool reuses an instance.
    TypeBuilder& PoolRestore() {
        info_.fields.back().poolRestore = true;
        return *this;
    }
    // Restores every field of the type when the pool reuses an instance.
    TypeBuilder& PoolRestoreAll() {
        info_.poolRestoreAll = true;
        return *this;
    }

    // An operation callable by name: no argument, or one bool, int, float or string. An
    // operation returning a Sequence is started on the component.
    template <class C, class R, class... A>
    TypeBuilder& Operation(const char* name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T> && sizeof...(A) <= 1);
        info_.operations.push_back({name, [method](Component& c, const OperationArgument& arg) {
                                        T& self = static_cast<T&>(c);
                                        if constexpr (sizeof...(A) == 0) {
                                            Dispatch(self, [&] { return (self.*method)(); });
                                        } else {
                                            using Arg =
                                                std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                                            Arg value{};
                                            if (auto* v = std::get_if<Arg>(&arg)) value = *v;
                                            Dispatch(self, [&] { return (self.*method)(value); });
                                        }
                                    }});
        return *this;
    }

private:
    template <class C, class M, class Read>
    TypeBuilder& AddField(const char* name, M C::*member, Read read) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = std::move(read);
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (AssetsAhead<M>::named) f.loadAhead = &AssetsAhead<M>::Load;
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class F>
    static void Dispatch(T& self, F&& call) {
        if constexpr (std::is_same_v<decltype(call()), Sequence>) {
            self.StartSequence(call());
        } else {
            call();
        }
    }
    TypeInfo& info_;
};

class Registry {
public:
    // A name taken by another type throws std::logic_error naming both types: registrations run
    // before main, so the program stops at start-up instead of one type silently winning.
    template <class T>
    static bool Register(const char* name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        Add(std::move(info));
        return true;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const Component& component);
    static const TypeInfo* Find(std::type_index type);
    // Every registered name, in alphabetical order.
    static std::vector<std::string_view> Names();

private:
    static void Add(TypeInfo info);
};

// Delivers a message by name (with its argument, if any) to every component of the object that
// has an operation of that name. Returns whether any component received it.
bool SendMessage(const GameObject& target, std::string_view operation,
                 const OperationArgument& argument = {});

}  // namespace engine

#define ENGINE_COMPONENT(Type) \
    [[maybe_unused]] static const bool Type##_registered = ::engine::Registry::Register<Type>(#Type)
