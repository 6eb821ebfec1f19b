#pragma once
// Turns a child object (a planet's eyes, say) towards the player's comet: it moves within
// Radius of its parent's centre, right at the comet's offset while the comet is that near, on
// the rim in its direction otherwise. Smoothly, or at once with IgnoreTime. Every frame.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class LookAtPlayer : public engine::Component {
public:
    struct Constants {
        // Share of the way to its target the object moves per second of frame time, at most all
        // of it in one frame (per second).
        static constexpr float FollowRate = 4;
    };

    // How far the object may move from its parent's centre (world units).
    float Radius = 0.05f;
    // Move at once instead of smoothly (always to the rim).
    bool IgnoreTime = false;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<LookAtPlayer>& t);

private:
    engine::Ref<engine::Transform> player;
    float radiusSquared = 0;
};

}  // namespace game
