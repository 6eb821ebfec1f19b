#pragma once
// The values components work out while content is being edited, read off the objects the
// engine loaded, as edits of authored fields:
// - a course's walls take their line colours from CourseProperties.WallColor;
// - a range ring's line has the points its RangeIndicator builds;
// - an SvgNumber shows its Value: the frames of its digit slots and, with Resize, their widths.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace bake {

// A value goes in the file that describes the component working it out (its source): a
// number's digits where the number is described. Without a source it is the course's own and
// goes in the course scene (its map reference, its walls' colours).
struct FieldEdit {
    const engine::GameObject* source = nullptr;
    std::string sourceComponent;
    const engine::GameObject* object = nullptr;
    // The component's type name and the field, as content names them.
    std::string component;
    std::string field;
    nlohmann::ordered_json value;
};

// The course scene refers to its minimap file.
std::vector<FieldEdit> MapReference(const engine::World& world, const std::string& mapPath);
std::vector<FieldEdit> WallColours(const engine::World& world);
std::vector<FieldEdit> RangeRingLines(const engine::World& world);
std::vector<FieldEdit> ShownNumbers(const engine::World& world);

// "#rrggbb", or "#rrggbbaa" when not opaque.
std::string HexColour(const engine::Color& colour);
// Numbers as content writes them: whole ones without a fraction, others by their shortest decimal.
nlohmann::ordered_json WrittenNumbers(std::initializer_list<float> values);

}  // namespace bake
