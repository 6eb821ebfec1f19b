#pragma once
// Sets the platform's target frame rate as the scene is created; the window's pacing keeps to it.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class QualityManager : public engine::Component {
public:
    // Frames a second.
    int FPS = 60;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<QualityManager>& t) {
        t.Field("FPS", &QualityManager::FPS, engine::Limits::Between(1, 1000));
    }
};

}  // namespace game
