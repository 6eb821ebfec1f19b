#pragma once
// A particle emitter, drawn as a renderer. A cycle lasts Duration seconds of game time, or of
// real time with UseUnscaledTime (effects of dialogs shown while the time scale is 0), and
// repeats when Looping; particles are emitted at RateOverTime per second and in Bursts at
// set times of the cycle, from the Shape, which points along the object's right axis. Each
// particle takes its start lifetime, speed, size (world units), rotation (degrees) and colour
// when born, then flies straight, its colour and size following the over-lifetime settings.
// Simulated in world space (left behind as the object moves) or in the object's own space.
// Drawn with the SVG Texture or, without one, a built-in soft dot; normal or additive blend.
// At most MaxParticles (authored up to 10,000) live at once; their storage is made once, so playing allocates
// nothing per particle.
//
// States: playing (emitting, or a finished cycle's particles still alive) and stopped. Stop
// ends emission at once; the live particles fade out on their own. Stopped means not playing
// and no particle alive.

#include <vector>

#include "engine/random/random.hpp"
#include "engine/reflect/curve_codec.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/particle_values.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/svg_asset.hpp"

namespace engine {

ENGINE_ENUM(SimulationSpace, World, Local);

class ParticleSystem : public Renderer {
public:
    float Duration = 5;
    bool Looping = true;
    bool PlayOnAwake = true;
    RandomFloat StartLifetime{5, 5};
    RandomFloat StartSpeed{5, 5};
    RandomFloat StartSize{1, 1};
    RandomFloat StartRotation{0, 0};
    RandomColor StartColor;
    bool EmissionEnabled = true;
    float RateOverTime = 10;
    // Particles a second an emitter is authored with at most: 100 times the most that can live.
    static constexpr float kMaxRateOverTime = 1e6f;
    std::vector<Burst> Bursts;
    ShapeSettings Shape;
    SimulationSpace Space = SimulationSpace::Local;
    ColorGradient ColorOverLifetime;
    Curve SizeOverLifetime;  // empty: the start size throughout
    Svg Texture;             // null: the built-in soft dot
    Blend BlendMode = Blend::Normal;
    int MaxParticles = 1000;
    bool UseUnscaledTime = false;

    // Starts a cycle (from time 0 unless already playing). With children: also every emitter
    // among the object's descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Back to time 0 of the cycle with no particles; stops.
    void Rewind(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && count_ == 0; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    float time() const { return time_; }
    void SetEmissionEnabled(bool enabled) { EmissionEnabled = enabled; }
    void SetRateOverTime(float rate) { RateOverTime = rate; }
    // Emits this many particles at once.
    void Emit(int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<ParticleSystem>& t) {
        Renderer::Reflect(t);
        t.Field("Duration", &ParticleSystem::Duration)
            .Field("Looping", &ParticleSystem::Looping)
            .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
            .Field("StartLifetime", &ParticleSystem::StartLifetime)
            .Field("StartSpeed", &ParticleSystem::StartSpeed)
            .Field("StartSize", &ParticleSystem::StartSize)
            .Field("StartRotation", &ParticleSystem::StartRotation)
            .Field("StartColor", &ParticleSystem::StartColor)
            .Field("EmissionEnabled", &ParticleSystem::EmissionEnabled)
            .Field("RateOverTime", &ParticleSystem::RateOverTime, Limits::Between(0, kMaxRateOverTime))
            .Field("Bursts", &ParticleSystem::Bursts)
            .Field("Shape", &ParticleSystem::Shape)
            .Field("Space", &ParticleSystem::Space)
            .Field("ColorOverLifetime", &ParticleSystem::ColorOverLifetime)
            .Field("SizeOverLifetime", &ParticleSystem::SizeOverLifetime)
            .Field("Texture", &ParticleSystem::Texture)
            .Field("BlendMode", &ParticleSystem::BlendMode)
            .Field("MaxParticles", &ParticleSystem::MaxParticles, Limits::Between(0, kMaxListItems))
            .Field("UseUnscaledTime", &ParticleSystem::UseUnscaledTime)
            .Operation("Play", &ParticleSystem::PlayWithChildren)
            .Operation("Stop", &ParticleSystem::StopWithChildren)
            .Operation("Clear", &ParticleSystem::ClearWithChildren);
    }

private:
    struct Particle {
        Vec2 position, velocity;  // in the simulation space
        float age, lifetime, size, rotation;
        engine::Color color;
    };
    void PlayWithChildren() { Play(); }
    void StopWithChildren() { Stop(); }
    void ClearWithChildren() { Clear(); }
    template <class F>
    void ForEach(bool withChildren, F&& action);
    void EmitOne();
    void Advance(float dt);
    void EmitBursts(float from, float to, bool includeFrom);

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0;
    float pendingEmission_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool cycleStart_ = false;  // bursts at the very start of the cycle are still due
    Random random_;
};

}  // namespace engine
