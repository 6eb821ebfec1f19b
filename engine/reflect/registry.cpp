/*
 * Keeps the registered component types and calls their operations by name. Registration fills two
 * indexes, by content name and by C++ type; SendMessage looks up each live component's type and
 * lets Invoke run the matching operation.
 */
#include "engine/reflect/registry.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {
struct Tables {
    std::map<std::string, TypeInfo, std::less<>> byName;
    // Points into byName, whose map nodes stay put as others are inserted, so the entries must not
    // be erased or copied elsewhere.
    std::map<std::type_index, const TypeInfo*> byType;
};
// Built on first use, because registrations run during static initialisation, when a
// namespace-scope object in this file might not be constructed yet.
Tables& tables() {
    static Tables t;
    return t;
}

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
    // the raw type name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (auto& o : operations)
        if (o.name == operation) return &o;
    return nullptr;
}

bool TypeInfo::Invoke(Component& target, std::string_view operation, const OperationArgument& arg) const {
    const OperationInfo* op = FindOperation(operation);
    if (!op) return false;
    op->call(target, arg);
    return true;
}

void Registry::Add(TypeInfo info) {
    auto& t = tables();
    // Checked before anything is stored, so a clash leaves both indexes as they were.
    if (auto it = t.byName.find(info.name); it != t.byName.end())
        throw std::logic_error("two component types are registered as \"" + info.name +
                               "\": " + TypeName(it->second.type) + " and " + TypeName(info.type));
    // The key is copied out first because info itself is moved into the map.
    std::string name = info.name;
    auto it = t.byName.emplace(name, std::move(info)).first;
    t.byType[it->second.type] = &it->second;
}

std::vector<std::string_view> Registry::Names() {
    std::vector<std::string_view> names;
    for (auto& [name, info] : tables().byName)
        names.push_back(name);
    return names;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const Component& component) {
    // typeid gives the object's exact type, so a subclass is not found through its base's
    // registration.
    return Find(std::type_index(typeid(component)));
}

bool SendMessage(const GameObject& target, std::string_view operation, const OperationArgument& argument) {
    bool received = false;
    const auto& components = target.components();
    // An operation may change the component list. The starting count keeps components added
    // meanwhile from receiving this message, and the second test in the loop stops the index
    // running past a list that has shrunk.
    auto count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.alive()) continue;
        if (const TypeInfo* type = Registry::Find(c); type && type->Invoke(c, operation, argument))
            received = true;
    }
    return received;
}

}  // namespace engine
