#pragma once
// Where in a content file an object's component is authored: the object descriptions of a
// scene or template, followed by child names; a component of an object that comes from a
// template instance is authored in that instance's overrides.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json_text_edit.hpp"

namespace bake {

struct ComponentLocation {
    // The object holding the component's fields (an entry of "components", or an override).
    JsonPath fields;
    // The component comes from a template: its fields are set by the instance's overrides.
    bool throughInstance = false;
};

// The name of a template file's root object ("templates/wall.json" -> "Wall").
using TemplateRootName = std::function<std::string(const std::string& templatePath)>;

// The component of that type on the object reached from the description at `at` by the child
// names; throws std::runtime_error when the file does not describe such an object.
ComponentLocation LocateComponent(const nlohmann::ordered_json& file, const JsonPath& at,
                                  const std::vector<std::string>& childNames,
                                  const std::string& componentType, const TemplateRootName& templateRootName);

}  // namespace bake
