/*
 * Sorts the objects of a loaded scene into the lists of a minimap file by tag, component type or
 * registered component name. ObjectOf reduces an object to a position and a radius, and WallOf to
 * a position, a line and whether it can move. ReadCourseMap runs one search per list, so an object
 * that meets several tests appears in several lists. The world is only read.
 */
#include "course_map.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/course/course_properties.hpp"
#include "game/physics/gravity_source.hpp"

namespace bake {

namespace {

using game::MinimapObject;
using game::MinimapWall;

// The course objects the map shows by kind, named as they register (they come with their
// courses; none is needed for a map to be written).
constexpr std::array<std::string_view, 3> kTriggerTypes{"PushButton", "TrafficLight", "SoccerGoal"};
constexpr std::string_view kTeleportType = "Teleport";
constexpr std::string_view kElectricFenceType = "ElectricFence";

// Goes through the registry's names, so this code needs no header of the component's type. A
// component that is not registered never matches.
bool HasComponentNamed(const engine::GameObject& object, std::string_view name) {
    return std::any_of(object.components().begin(), object.components().end(), [&](const auto& component) {
        const engine::TypeInfo* type = engine::Registry::Find(*component);
        return type && type->name == name;
    });
}

// Needed where the world's raw object list is walked, so that dead, dying or inactive objects stay
// off the map.
bool Counts(const engine::GameObject& object) {
    return object.alive() && !object.destroying() && object.activeInHierarchy();
}

// The radius of the object's first circle, solid or (with `areas`) a trigger area, in world
// units; 0 without one.
float CircleRadius(const engine::GameObject& object, bool areas) {
    for (const auto* circle : object.GetComponents<engine::CircleCollider2D>())
        if (areas || !circle->isTrigger()) {
            // A circle stays a circle under uneven scale by taking the larger axis, and the sign
            // of a mirrored scale is dropped: radius 0.5 at scale (2, -3) gives 1.5.
            const engine::Vec3 scale = object.transform().lossyScale();
            return circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        }
    return 0;
}

// The object's place and the size of its body, or else of its area (the goal's pull).
MinimapObject ObjectOf(const engine::GameObject& object) {
    // A solid circle wins even when a larger trigger area exists. An object with just a trigger of
    // radius 3 gets 3, and one without circles gets 0.
    const float solid = CircleRadius(object, false);
    return {object.transform().position(), solid > 0 ? solid : CircleRadius(object, true)};
}

// The line drawn for the object (or, without one, its edge collider) in world coordinates.
std::vector<engine::Vec3> WorldLine(const engine::GameObject& object) {
    std::vector<engine::Vec3> points;
    const engine::Transform& transform = object.transform();
    // A line without points counts as no line, so the edge collider is tried next. With neither,
    // the result is empty.
    if (const auto* line = object.GetComponentInChildren<engine::LineRenderer>();
        line && !line->Points.empty()) {
        // The line may sit on a child, so its points go through that child's transform, not the
        // object's.
        const engine::Transform& lineTransform = line->transform();
        for (const engine::Vec3& p : line->Points)
            points.push_back(line->UseWorldSpace ? p : lineTransform.TransformPoint(p));
    } else if (const auto* edge = object.GetComponent<engine::EdgeCollider2D>()) {
        for (const engine::Vec2& p : edge->points())
            points.push_back(transform.TransformPoint(engine::Vec3(p, 0)));
    }
    return points;
}

// The last value is true when the body on the wall or above it is not static. A wall without a
// body counts as fixed.
MinimapWall WallOf(const engine::GameObject& object) {
    const auto* body = object.GetComponentInParent<engine::Rigidbody2D>();
    return {object.transform().position(), WorldLine(object),
            body && body->bodyType() != engine::BodyType2D::Static};
}

std::vector<MinimapObject> Tagged(const engine::World& world, std::string_view tag) {
    std::vector<MinimapObject> objects;
    for (const engine::GameObject* object : world.FindGameObjectsWithTag(tag))
        objects.push_back(ObjectOf(*object));
    return objects;
}

}  // namespace

game::MinimapFile ReadCourseMap(const engine::World& world) {
    game::MinimapFile file;
    // Without CourseProperties the file keeps its default par and star kind; likewise a missing
    // player or goal below leaves its default.
    if (const auto* course = world.FindObjectOfType<game::CourseProperties>()) {
        file.PAR = course->PAR;
        file.SecondStar = course->SecondStar;
    }
    for (const engine::GameObject* wall : world.FindGameObjectsWithTag("Wall"))
        file.Walls.push_back(WallOf(*wall));
    if (const engine::GameObject* player = world.FindWithTag("Player")) file.Player = ObjectOf(*player);
    if (const engine::GameObject* goal = world.FindWithTag("Finish")) file.Goal = ObjectOf(*goal);
    // The goal is kept out because it has its own entry, even if it pulls. A source with nothing
    // but a trigger area has no body to draw and is skipped.
    for (const auto* planet : world.FindObjectsOfType<game::GravitySource>())
        if (!planet->gameObject().CompareTag("Finish") && CircleRadius(planet->gameObject(), false) > 0)
            file.Planets.push_back(ObjectOf(planet->gameObject()));
    file.Collectibles = Tagged(world, "Photon");
    file.Projectiles = Tagged(world, "Projectile");
    for (const auto& object : world.objects()) {
        if (!Counts(*object)) continue;
        // Testing the kinds together adds an object once, even if it carries two of them.
        if (std::any_of(kTriggerTypes.begin(), kTriggerTypes.end(),
                        [&](std::string_view type) { return HasComponentNamed(*object, type); }))
            file.Triggers.push_back(ObjectOf(*object));
        // Fences are stored like walls, since their line matters and not a radius.
        if (HasComponentNamed(*object, kElectricFenceType)) file.ElectricWalls.push_back(WallOf(*object));
        if (HasComponentNamed(*object, kTeleportType)) file.Teleports.push_back(ObjectOf(*object));
    }
    return file;
}

}  // namespace bake
