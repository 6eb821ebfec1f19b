#pragma once

#include "engine/enums/named_enum.hpp"

namespace game {

// What the gameplay camera shows; requested through the event hub.
ENGINE_ENUM(CameraMode, Auto, ShowPlayer, FollowPlayer, ProximityAlert, ShowCourse, GoalProximity,
            ZoomIntoGoal, ShowGoal, PlayerCloseUp, ShowObjectOfInterest);

}  // namespace game
