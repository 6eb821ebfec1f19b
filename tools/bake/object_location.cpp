/*
 * Walks from one object description down a list of child names and builds the JsonPath of the
 * place where a component's fields are authored. At each level what the file itself spells out, a
 * "components" entry or a listed child, comes first; a template instance's "overrides" take what
 * is left. The path grows as the walk goes down and is resolved again from the top of the file at
 * each level.
 */
#include "object_location.hpp"

#include <stdexcept>

namespace bake {

namespace {

using nlohmann::ordered_json;

const ordered_json& At(const ordered_json& file, const JsonPath& path) {
    const ordered_json* value = &file;
    for (const auto& step : path)
        value = std::holds_alternative<std::string>(step) ? &value->at(std::get<std::string>(step))
                                                          : &value->at(std::get<std::size_t>(step));
    return *value;
}

// A name written on the description wins over that of the template's root; with neither, the
// result is empty.
std::string NameOf(const ordered_json& description, const TemplateRootName& templateRootName) {
    if (description.contains("name")) return description["name"].get<std::string>();
    if (description.contains("template")) return templateRootName(description["template"].get<std::string>());
    return "";
}

// The position of the entry of that type in the description's own "components", if any.
std::optional<std::size_t> OwnComponent(const ordered_json& description, const std::string& type) {
    const auto components = description.find("components");
    if (components == description.end()) return std::nullopt;
    for (std::size_t i = 0; i < components->size(); ++i)
        if ((*components)[i].value("type", "") == type) return i;
    return std::nullopt;
}

}  // namespace

ComponentLocation LocateComponent(const ordered_json& file, const JsonPath& at,
                                  const std::vector<std::string>& childNames,
                                  const std::string& componentType,
                                  const TemplateRootName& templateRootName) {
    JsonPath path = at;
    for (std::size_t depth = 0;; ++depth) {
        const ordered_json& description = At(file, path);
        const bool instance = description.contains("template");
        if (depth == childNames.size()) {
            // An instance can also list components of its own, and these come before its
            // overrides.
            if (auto own = OwnComponent(description, componentType)) {
                path.insert(path.end(), {"components", *own});
                return {path, false};
            }
            if (instance) {
                path.insert(path.end(), {"overrides", "", componentType});
                return {path, true};
            }
            throw std::runtime_error("the object has no " + componentType + " of its own");
        }
        const auto children = description.find("children");
        std::optional<std::size_t> child;
        // The first child of that name wins.
        if (children != description.end())
            for (std::size_t i = 0; i < children->size() && !child; ++i)
                if (NameOf((*children)[i], templateRootName) == childNames[depth]) child = i;
        if (child) {
            path.insert(path.end(), {"children", *child});
            continue;
        }
        if (!instance) throw std::runtime_error("the object has no child \"" + childNames[depth] + "\"");
        // Names the file does not list are joined into one override key. For {"Left", "Arm",
        // "Tip"}, where "Left" is a listed instance without a listed "Arm", the key is "Arm/Tip"
        // under that instance.
        std::string overridePath;
        for (std::size_t i = depth; i < childNames.size(); ++i)
            overridePath += (overridePath.empty() ? "" : "/") + childNames[i];
        path.insert(path.end(), {"overrides", overridePath, componentType});
        // Nothing here checks the remaining names or the component against the template.
        return {path, true};
    }
}

}  // namespace bake
