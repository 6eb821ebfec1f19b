/*
 * Builds the JSON from which a test world creates its objects. Each component helper starts from a
 * type and its basic fields and passes through With, so the caller's fields win, and Object joins
 * the components with a name, a position and nested children.
 */
#pragma once
// Object descriptions for physics tests: bodies, colliders and objects put together.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/types.hpp"

namespace object_descriptions {

using nlohmann::json;

// fields are merged into the component description.
inline json With(json component, const json& fields) {
    // A key already present is overwritten: Rigidbody({{"AngularDamping", 2}}) ends with 2 instead
    // of 0.
    for (auto& [key, value] : fields.items())
        component[key] = value;
    return component;
}

inline json Rigidbody(const json& fields = json::object()) {
    return With({{"type", "Rigidbody2D"}, {"AngularDamping", 0}}, fields);
}

inline json Circle(float radius, const json& fields = json::object()) {
    return With({{"type", "CircleCollider2D"}, {"Radius", radius}}, fields);
}

inline json Box(engine::Vec2 size, const json& fields = json::object()) {
    return With({{"type", "BoxCollider2D"}, {"Size", {size.x, size.y}}}, fields);
}

inline json Object(const std::string& name, engine::Vec2 position, json components,
                   json children = json::array()) {
    return {{"name", name},
            {"position", {position.x, position.y}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

}  // namespace object_descriptions
