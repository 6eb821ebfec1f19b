#pragma once
// A course's minimap file: its layout in world coordinates (walls, start, goal, planets,
// candy, loose objects, switches, electric fences, teleports) with its par and second-star
// kind, written by tools/bake from the course scene and read by the minimap.
//
// The text is one JSON object whose members are the fields below under the same names; a
// vector is {"x", "y", "z"}, an object {"Position", "Radius"}, a wall {"Origin", "Vertices",
// "IsMoving"}, SecondStar the enumeration's integer. "Walls", "Player" and "Goal" are
// required; the other lists may be missing or null and then count as empty. Members with
// other names are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.hpp"
#include "game/course/course_properties.hpp"

namespace game {

struct MinimapObject {
    engine::Vec3 Position{0, 0, 0};
    // World units; only planets' markers are sized by it.
    float Radius = 0;
    bool operator==(const MinimapObject&) const = default;
};

struct MinimapWall {
    // The world position of the wall's scene object.
    engine::Vec3 Origin{0, 0, 0};
    // The wall's line in world coordinates.
    std::vector<engine::Vec3> Vertices;
    bool IsMoving = false;
    bool operator==(const MinimapWall&) const = default;
};

struct MinimapFile {
    int PAR = 0;
    StarOptions SecondStar = StarOptions::Candy;
    std::vector<MinimapWall> Walls;
    MinimapObject Player;
    MinimapObject Goal;
    std::vector<MinimapObject> Planets;
    std::vector<MinimapObject> Collectibles;
    std::vector<MinimapObject> Projectiles;
    std::vector<MinimapObject> Triggers;
    std::vector<MinimapWall> ElectricWalls;
    std::vector<MinimapObject> Teleports;
    bool operator==(const MinimapFile&) const = default;
};

struct MinimapFileReading {
    // Set when the text is a minimap file.
    std::optional<MinimapFile> file;
    // Otherwise why not, naming the member: "\"Walls\"[0].\"Vertices\"[2].\"y\" must be a number".
    std::string problem;
};

// Refuses a text that is not such an object, and walls whose vertices span no area (a map
// needs a width and a height to be laid out).
MinimapFileReading ReadMinimapFile(std::string_view text);
// One compact line, members in the order above.
std::string WriteMinimapFile(const MinimapFile& file);

}  // namespace game
