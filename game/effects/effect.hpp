#pragma once
// On an effect template: replays its particles when (re)started, jitters if asked, and goes
// back to the pool when its particles have died out or its countdown ends.

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class Effect : public engine::Component {
public:
    bool RandomizeRotation = false;
    float ShakeAmount = 0;
    bool DontDestroy = false;
    float DestroyAfterSeconds = 0;

    // Changes the jitter at run time; 0 puts the effect back at its origin.
    void SetShake(float amount);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Effect>& t);

private:
    engine::ParticleSystem* particles = nullptr;
    engine::Vec3 origin{0, 0, 0};
};

}  // namespace game
