/*
 * Simulates one emitter's particles in a fixed pool and draws them as tinted quads. The live ones
 * fill the first count_ slots of particles_: EmitOne appends to that range and Advance closes the
 * gaps left by the dead, so their order is not kept. LateUpdate advances while the emitter plays
 * or anything is still alive, which lets particles fade out after Stop. Awake has to run before
 * any emission, since it seeds the random numbers and sizes the pool.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

ENGINE_COMPONENT(ParticleSystem);

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        action(*p);
}

void ParticleSystem::Awake() {
    // An emitter's own sequence of random numbers: effects never shift the game's.
    random_.Seed(static_cast<uint32_t>(gameObject().instanceId()));
    // The pool is sized only here, so changing MaxParticles later does not change the limit.
    particles_.resize(static_cast<size_t>(std::max(MaxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) {
        Rewind(false);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Stop(false);
    Clear(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.emitting_) return;
        // After Stop or Rewind the cycle starts over, with bursts at time 0 due again.
        if (!p.playing_) {
            p.time_ = 0;
            p.pendingEmission_ = 0;
            p.cycleStart_ = true;
        }
        p.playing_ = p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.playing_ = p.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.count_ = 0; });
}

void ParticleSystem::Rewind(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.playing_ = p.emitting_ = false;
        p.count_ = 0;
        p.time_ = 0;
        p.pendingEmission_ = 0;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full pool drops the new particle; no live one is replaced.
    if (count_ >= static_cast<int>(particles_.size())) return;
    Vec2 position{0, 0}, direction{1, 0};
    // Drawn before the shape is known, so with a positive Radius Point and Circle use up a random
    // number too; moving it would change their sequences.
    float across = Shape.Radius > 0 ? random_.Range(-Shape.Radius, Shape.Radius) : 0.0f;
    switch (Shape.Type) {
        case EmitterShape::Point: {
            float a = random_.Range(0.0f, glm::two_pi<float>());
            direction = {std::cos(a), std::sin(a)};
            break;
        }
        case EmitterShape::Circle: {
            float a = random_.Range(0.0f, glm::two_pi<float>());
            direction = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly by area: a draw of 0.25 lands at half the
            // radius, which encloses a quarter of the disc. Without it they would crowd the
            // centre.
            position = direction * Shape.Radius * std::sqrt(random_.Value());
            break;
        }
        case EmitterShape::Cone: {
            float a = glm::radians(random_.Range(-Shape.Angle, Shape.Angle));
            direction = {std::cos(a), std::sin(a)};
            position = {0, across};
            break;
        }
        case EmitterShape::Edge:
            position = {0, across};
            break;
    }
    Particle& p = particles_[static_cast<size_t>(count_++)];
    p.age = 0;
    // Kept above zero because Draw divides the age by it.
    p.lifetime = std::max(StartLifetime.Sample(random_), 1e-3f);
    float speed = StartSpeed.Sample(random_);
    p.size = StartSize.Sample(random_);
    p.rotation = StartRotation.Sample(random_);
    p.color = StartColor.Sample(random_);
    if (Space == SimulationSpace::World) {
        p.position = Vec2(transform().TransformPoint(Vec3(position, 0)));
        // Only the rotation is applied to the velocity, so the object's scale does not change the
        // speed in world space. In local space Draw puts positions through the whole matrix, which
        // scales the distance flown as well.
        p.velocity = Vec2(transform().rotation() * Vec3(direction, 0)) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
}

void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    // The window is open at its start and closed at its end, so a burst on the border between two
    // frames fires once. includeFrom closes the start for the beginning of a cycle, where no
    // earlier window covered it.
    for (const Burst& b : Bursts)
        if ((b.Time > from || (includeFrom && b.Time == from)) && b.Time <= to) Emit(b.Count);
}

void ParticleSystem::Advance(float dt) {
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle takes the dead one's slot. The index stays put so that the
            // moved particle is aged in this same step.
            p = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) {
        // A finished or stopped emitter counts as playing no longer than its last particle lives.
        if (count_ == 0) playing_ = false;
        return;
    }
    // A looping cycle of zero length would never leave the loop below.
    float duration = std::max(Duration, 1e-3f);
    float from = time_, to = time_ + dt;
    bool includeFrom = cycleStart_;
    cycleStart_ = false;
    if (EmissionEnabled) {
        // The fraction is carried between frames: at 10 a second and steps of 0.016 s each frame
        // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        pendingEmission_ += RateOverTime * dt;
        int due = static_cast<int>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(due);
        Emit(due);
    }
    while (true) {
        // Each pass covers the part of the step inside one cycle. With a duration of 5, a step
        // from 4.9 to 5.2 fires bursts after 4.9 up to 5, then those from 0 to 0.2; a long step
        // may go round several times.
        EmitBursts(from, std::min(to, duration), includeFrom);
        if (to < duration) break;
        if (!Looping) {
            emitting_ = false;
            to = duration;
            break;
        }
        to -= duration;
        from = 0;
        includeFrom = true;
    }
    time_ = to;
}

void ParticleSystem::LateUpdate() {
    if (playing_ || count_ > 0)
        Advance(UseUnscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime());
}

void ParticleSystem::Draw(RenderContext& context) {
    if (count_ == 0) return;
    const PixelMapping& mapping = context.mapping();
    // World-space particles were already transformed at birth, so they need no further matrix.
    glm::mat4 toWorld = Space == SimulationSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1);
    float scale = std::abs(transform().lossyScale().x);
    float pixelsPerUnit = mapping.pixelsPerUnit();
    SDL_Rect area = context.drawArea();
    SDL_BlendMode blend = ToSdlBlend(BlendMode);
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        float life = p.age / p.lifetime;
        float size = p.size * scale * (SizeOverLifetime.empty() ? 1.0f : SizeOverLifetime.Evaluate(life));
        // Rounded to whole pixels; anything under half a pixel is skipped.
        int diameter = static_cast<int>(std::lround(size * pixelsPerUnit));
        if (diameter < 1) continue;
        Vec2 centre = mapping.ToPixels(Vec3(toWorld * Vec4(p.position, 0, 1)));
        auto d = static_cast<float>(diameter);
        Vec2 xAxis{d, 0}, yAxis{0, -d};
        // The soft dot is round, so only a texture needs turned axes.
        if (Texture && p.rotation != 0) {
            float a = glm::radians(p.rotation);
            // Direction already scales by pixels per unit, so dividing by it leaves an axis d
            // pixels long.
            xAxis = mapping.Direction({std::cos(a), std::sin(a)}) * (d / pixelsPerUnit);
            yAxis = mapping.Direction({-std::sin(a), std::cos(a)}) * (d / pixelsPerUnit);
        }
        PixelQuad quad{centre, xAxis, yAxis};
        if (!quad.Overlaps(area)) continue;
        engine::Color c = p.color;
        engine::Color over = ColorOverLifetime.Evaluate(life);
        c = {c.r * over.r * Color.r, c.g * over.g * Color.g, c.b * over.b * Color.b, c.a * over.a * Color.a};
        TintedTexture drawn = Texture ? TintedTexture{context.SvgTexture(*Texture, diameter, diameter), c}
                                      : context.SoftDot(diameter, c, blend);
        if (drawn.texture)
            DrawTexture(context.sdl(), context.compositor(), drawn.texture, quad, drawn.tint, blend);
    }
}

}  // namespace engine
