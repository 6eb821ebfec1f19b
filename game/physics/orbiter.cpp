/*
 * Keeps the orbit in polar form: Start derives radius, angular speed and starting angle from where
 * the object stands relative to its source, and Update only advances the angle and lets
 * SetPosition turn it back into a position. The centre is read anew at each placement, so the
 * orbit follows a source that moves. A collision sets a flag that stops the placing, and only
 * Start clears it.
 */
#include "game/physics/orbiter.hpp"

#include <cmath>
#include <numbers>

#include "engine/time/time.hpp"
#include "game/physics/geometry_helper.hpp"
#include "game/physics/gravity_source.hpp"

namespace game {

ENGINE_COMPONENT(Orbiter);

void Orbiter::Start() {
    GravitySource* center = ObjectToOrbit.get();
    if (!center) {
        SetEnabled(false);
        return;
    }
    lostOrbit = false;
    orbitHeight = glm::distance(transform().position(), center->transform().position());
    if (std::abs(orbitHeight - center->MaxRange) < Constants::SnapDistance) orbitHeight = center->MaxRange;
    // Computed after the snap, so the speed along the circle holds on the final radius: 6 units
    // per second at radius 3 gives 2 radians per second.
    angularVelocity = OrbitingVelocity / orbitHeight;
    phi = GeometryHelper::AngleInRadians(center->transform().position(), transform().position());
}

void Orbiter::Update() {
    if (!ObjectToOrbit) {
        SetEnabled(false);
        return;
    }
    if (lostOrbit) return;
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    phi += time().deltaTime() * angularVelocity;
    // Keeping phi within one turn either way stops it growing until small per-frame steps are lost
    // to float rounding.
    if (phi > turn) phi -= turn;
    if (phi < -turn) phi += turn;
    SetPosition(phi);
}

void Orbiter::SetPosition(float alpha) {
    engine::Vec3 center = ObjectToOrbit->transform().position();
    transform().SetPosition(center +
                            engine::Vec3(std::cos(alpha) * orbitHeight, std::sin(alpha) * orbitHeight, 0));
}

void Orbiter::OnCollisionEnter(const engine::Collision2D& /*collision*/) {
    lostOrbit = true;
}

}  // namespace game
