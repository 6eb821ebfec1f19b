#pragma once
// A course's minimap file, read off its scene as the engine loaded it.

#include "engine/core/world.hpp"
#include "game/menus/minimap_file.hpp"

namespace bake {

// Walls (objects tagged "Wall", by their lines), the comet's start ("Player"), the goal
// ("Finish"), planets (gravity sources, by their solid circles), candy ("Photon"), loose
// objects ("Projectile"), switches, electric fences and teleports (by their components' names),
// with the par and second-star kind of the course's CourseProperties.
game::MinimapFile ReadCourseMap(const engine::World& world);

}  // namespace bake
