#pragma once
// Runs every enabled animator of the world once a frame, after every LateUpdate, in the order
// they were switched on.

#include <vector>

#include "engine/core/world.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& /*world*/) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void LateFrame() override;

private:
    std::vector<Ref<Animator>> animators_;  // removed ones are null until the end of the frame
};

}  // namespace engine
