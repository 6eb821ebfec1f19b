#pragma once
// A camera's full-screen pass: after everything is drawn (cameras and screen-space renderers),
// the material of every enabled pass on a camera's object is applied over the camera's
// rectangle, cameras in depth order. ImageEffect is the plain one; a game may drive its own.

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

class FullScreenPass : public Component {
public:
    // The material to draw this frame, its parameters set; null draws nothing.
    virtual const Material* PreparePass() = 0;
};

}  // namespace engine
