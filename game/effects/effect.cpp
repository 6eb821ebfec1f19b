/*
 * Runs the life of a pooled effect: Start rewinds the particles and notes the origin, Update
 * watches for the end and applies the jitter. Two independent ends return it to the pool: its
 * particles stopping, which DontDestroy blocks, and the countdown, which it doesn't.
 */
#include "game/effects/effect.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/pool_extension_methods.hpp"

namespace game {

ENGINE_COMPONENT(Effect);

void Effect::Reflect(engine::TypeBuilder<Effect>& t) {
    t.PoolRestoreAll()
        .Field("RandomizeRotation", &Effect::RandomizeRotation)
        .Field("ShakeAmount", &Effect::ShakeAmount)
        .Field("DontDestroy", &Effect::DontDestroy)
        .Field("DestroyAfterSeconds", &Effect::DestroyAfterSeconds)
        .Operation("SetShake", &Effect::SetShake);
}

void Effect::Start() {
    particles = GetComponent<engine::ParticleSystem>();
    if (particles) {
        // A reused object may still hold the state of its last run, so the particles are stopped
        // and rewound before playing.
        particles->Stop(true);
        particles->Rewind();
        particles->Play(true);
    }
    if (RandomizeRotation)
        transform().SetRotation(transform().rotation() * engine::ZRotation(random().Range(0.0f, 360.0f)));
    origin = transform().position();
}

void Effect::Update() {
    if (particles && particles->isStopped() && !DontDestroy) {
        // Once handed back to the pool the object must not be touched again this frame, hence the
        // return.
        PoolExtensionMethods::PoolDestroyImmediate(gameObject());
        return;
    }
    // The field itself is the countdown and is used up as it runs; 0 or less at the start means no
    // time limit.
    if (DestroyAfterSeconds > 0) {
        DestroyAfterSeconds -= time().deltaTime();
        if (DestroyAfterSeconds <= 0) {
            PoolExtensionMethods::PoolDestroyImmediate(gameObject());
            return;
        }
    }
    // Each offset is taken from the origin, not the last position, so the jitter never drifts. It
    // also overrides any other movement of the object while it lasts.
    if (ShakeAmount > 0)
        transform().SetPosition(origin + engine::Vec3(random().Range(-ShakeAmount, ShakeAmount),
                                                      random().Range(-ShakeAmount, ShakeAmount), 0));
}

void Effect::SetShake(float amount) {
    ShakeAmount = amount;
    if (amount == 0) transform().SetPosition(origin);
}

}  // namespace game
