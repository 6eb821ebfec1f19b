/*
 * Reads values off loaded objects and returns them as edits naming the object, component and field
 * to set; neither the world nor a file is changed. Ring and number edits carry the object that
 * works the value out as their source, while map references and wall colours have none. The edits
 * hold plain pointers into the world and must be used before it goes. HexColour and WrittenNumbers
 * settle how values look in the file.
 */
#include "edit_time_steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/colorable.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/course/course_properties.hpp"
#include "game/hud/range_indicator.hpp"
#include "game/hud/svg_number.hpp"
#include "game/persistence/json_values.hpp"

namespace bake {

namespace {

using nlohmann::ordered_json;

// Empty for a component that is not registered.
std::string TypeName(const engine::Component& component) {
    const engine::TypeInfo* type = engine::Registry::Find(component);
    return type ? type->name : "";
}

}  // namespace

ordered_json WrittenNumbers(std::initializer_list<float> values) {
    ordered_json out = ordered_json::array();
    // 2.0 is stored as the integer 2, while 0.5 goes through AsWrittenNumber. The bound keeps the
    // cast within range and sends infinity the other way; NaN fails the first test, as it equals
    // nothing.
    for (float v : values)
        if (v == std::trunc(v) && std::abs(v) < 1e9f)
            out.push_back(static_cast<long long>(v));
        else
            out.push_back(game::AsWrittenNumber(v));
    return out;
}

std::vector<FieldEdit> MapReference(const engine::World& world, const std::string& mapPath) {
    const auto* course = world.FindObjectOfType<game::CourseProperties>();
    if (!course) return {};
    return {{nullptr, "", &course->gameObject(), "CourseProperties", "Map", mapPath}};
}

std::string HexColour(const engine::Color& colour) {
    // Clamping keeps each channel to two hex digits. 0.5 gives 127.5, which rounds to 128 and
    // prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Room for "#", eight digits and the terminating zero.
    char text[10];
    // The test is on the unrounded alpha, so 0.999 still takes the long form and ends in "ff".
    if (colour.a >= 1)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b));
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b),
                      byte(colour.a));
    return text;
}

std::vector<FieldEdit> WallColours(const engine::World& world) {
    std::vector<FieldEdit> edits;
    const auto* course = world.FindObjectOfType<game::CourseProperties>();
    if (!course) return edits;
    const std::string colour = HexColour(course->WallColor);
    // A wall is skipped unless the tagged object itself has the LineRenderer; one on a child does
    // not count.
    for (const engine::GameObject* wall : world.FindGameObjectsWithTag("Wall"))
        if (wall->GetComponent<engine::LineRenderer>())
            for (const char* field : {"StartColor", "EndColor"})
                edits.push_back({nullptr, "", wall, "LineRenderer", field, colour});
    return edits;
}

std::vector<FieldEdit> RangeRingLines(const engine::World& world) {
    std::vector<FieldEdit> edits;
    for (const auto* ring : world.FindObjectsOfType<game::RangeIndicator>(true)) {
        const auto* line = ring->GetComponent<engine::LineRenderer>();
        if (!line) continue;
        ordered_json points = ordered_json::array();
        // One array per point: (1, 0.5, 0) becomes [1, 0.5, 0].
        for (const engine::Vec3& p : line->Points)
            points.push_back(WrittenNumbers({p.x, p.y, p.z}));
        // The ring and its line share an object, so it serves as both source and target of the
        // edits.
        const engine::GameObject* object = &ring->gameObject();
        auto add = [&](const char* field, ordered_json value) {
            edits.push_back({object, "RangeIndicator", object, "LineRenderer", field, std::move(value)});
        };
        add("Points", std::move(points));
        add("StartColor", HexColour(line->StartColor));
        add("EndColor", HexColour(line->EndColor));
        add("Loop", line->Loop);
        add("UseWorldSpace", line->UseWorldSpace);
    }
    return edits;
}

std::vector<FieldEdit> ShownNumbers(const engine::World& world) {
    std::vector<FieldEdit> edits;
    // With Resize, SetValue gives each digit slot and the number a width.
    const engine::GameObject* source = nullptr;
    // Captures `source` by reference, so the loop below must set it before calling this, or the
    // size would be credited to the previous number.
    auto addSize = [&](const engine::GameObject& object) {
        if (const auto* rect = object.GetComponent<engine::RectTransform>())
            edits.push_back({source, "SvgNumber", &object, "RectTransform", "SizeDelta",
                             WrittenNumbers({rect->sizeDelta().x, rect->sizeDelta().y})});
    };
    for (const auto* number : world.FindObjectsOfType<game::SvgNumber>(true)) {
        source = &number->gameObject();
        for (const engine::Transform* child : number->transform().children()) {
            const engine::GameObject& slot = child->gameObject();
            // The cast finds digits through their shared base, and TypeName then gives the
            // concrete type, which is the name the edit has to carry.
            for (const auto& component : slot.components())
                if (const auto* digit = dynamic_cast<const engine::FrameIndexed*>(component.get()))
                    edits.push_back(
                        {source, "SvgNumber", &slot, TypeName(*component), "Frame", digit->frameIndex()});
            // Children that show no frame are not digit slots, so their size is left alone.
            if (number->Resize && slot.GetComponent<engine::FrameIndexed>()) addSize(slot);
        }
        if (number->Resize) addSize(number->gameObject());
    }
    return edits;
}

}  // namespace bake
