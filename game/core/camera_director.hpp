#pragma once
// The director of the course's main camera as the layers below the camera see it: the mode it
// showed in the latest frame. The player's launcher launches only while it shows the player.

#include "engine/core/component.hpp"
#include "game/core/camera_mode.hpp"

namespace game {

class CameraDirector : public engine::Component {
public:
    virtual CameraMode Mode() const = 0;
};

}  // namespace game
