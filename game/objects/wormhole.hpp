#pragma once
// The goal. Near its centre it pulls and brakes the comet and the opponent; one drawn in close
// and slow enough is swallowed, and its launcher switched off. Swallowing the comet clears the
// course (fireworks, a sound, the music fading out, the camera zooming in and, 4 s later,
// OnCourseClear); swallowing the opponent loses the race star and hands the turn back to the
// player.

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class InGameStateManager;

class Wormhole : public engine::Component {
public:
    struct Constants {
        // Radius of the pull zone, world units.
        static constexpr float EventHorizon = 0.65f;
        // Speed below which a body can be swallowed, world units per second.
        static constexpr float VelocityThreshold = 2;
        // Distance from the centre within which a slow body is swallowed, world units.
        static constexpr float SwallowRadius = 0.15f;
        // Pull towards the centre, added every physics step (mass x world units per second
        // squared).
        static constexpr float PullForce = 120;
        // Share of the velocity kept per physics step (no unit), and the spin it is set to
        // (degrees per second).
        static constexpr float Brake = 0.85f;
        // Seconds of fireworks, then the wait before the course is cleared.
        static constexpr float FireworksTime = 2.5f;
        static constexpr float AfterFireworksTime = 1.5f;
        // Seconds between the opponent's swallow and the player's turn.
        static constexpr float TurnSwitchDelay = 2.5f;
    };

    engine::AudioClipRef CourseClearSfx;
    engine::Template PlayerEffect;
    engine::Template RockyEffect;

    void StartFireworks();
    void StopFireworks();
    void BroadcastCourseClear();

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<Wormhole>& t);

private:
    void Handle(engine::Rigidbody2D& body, bool isPlayer);
    void SuckIn(engine::Rigidbody2D& body, const engine::Template& effect);
    engine::Sequence CourseClearSequence();
    engine::Sequence TurnSwitch();

    engine::Ref<engine::Rigidbody2D> player;
    engine::Ref<engine::Rigidbody2D> ai;
    bool aiSuckedIn = false;
    bool courseClear = false;
    engine::Ref<engine::ParticleSystem> fireworks;
    engine::Ref<InGameStateManager> gameState;
};

}  // namespace game
