/*
 * Defines the camera's modes and, through ENGINE_ENUM, pairs each enumerator with its text name.
 */
#pragma once

#include "engine/reflect/enum_traits.hpp"

namespace game {

// What the gameplay camera shows; requested through the event hub.
enum class CameraMode {
    // In the gameplay camera controller this value means that no mode is requested, so the
    // controller chooses one itself.
    Auto = 0,
    ShowPlayer = 1,
    FollowPlayer = 2,
    ProximityAlert = 3,
    ShowCourse = 4,
    GoalProximity = 5,
    ZoomIntoGoal = 6,
    ShowGoal = 7,
    PlayerCloseUp = 8,
    ShowObjectOfInterest = 9,
};

}  // namespace game

// The pairs are written by hand, so a mode added to or renamed in the enum has to be changed here
// too.
ENGINE_ENUM(game::CameraMode, {"Auto", game::CameraMode::Auto}, {"ShowPlayer", game::CameraMode::ShowPlayer},
            {"FollowPlayer", game::CameraMode::FollowPlayer},
            {"ProximityAlert", game::CameraMode::ProximityAlert},
            {"ShowCourse", game::CameraMode::ShowCourse}, {"GoalProximity", game::CameraMode::GoalProximity},
            {"ZoomIntoGoal", game::CameraMode::ZoomIntoGoal}, {"ShowGoal", game::CameraMode::ShowGoal},
            {"PlayerCloseUp", game::CameraMode::PlayerCloseUp},
            {"ShowObjectOfInterest", game::CameraMode::ShowObjectOfInterest});
