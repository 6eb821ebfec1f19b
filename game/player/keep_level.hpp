#pragma once
// Keeps its object upright in the world, however its parent turns (a face on a rolling
// body). Every frame.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class KeepLevel : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<KeepLevel>&) {}
};

}  // namespace game
