#pragma once
// The step shared by the gazes that run every physics step (eyes that look at the pointer,
// faces that lean along the motion): a child object moves most of the way towards a point at
// a distance from its parent's centre.

#include "engine/core/transform.hpp"
#include "engine/math/types.hpp"

namespace game {

// Share of the way to its target the object moves each physics step (no unit).
inline constexpr float LeanFollowShare = 0.75f;

// Moves the object LeanFollowShare of the way from where it is to its parent's position plus
// the direction (normalised, in the play plane) times the distance. A zero direction aims at
// the parent's centre. An object without a parent stays where it is.
void LeanTowards(engine::Transform& object, engine::Vec3 direction, float distance);

}  // namespace game
