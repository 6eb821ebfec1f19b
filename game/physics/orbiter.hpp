#pragma once
// Carries its object along a circle around a gravity source, placing it directly every frame,
// until anything hits it; from then on only physics moves it.

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "game/physics/gravity_source.hpp"

namespace game {

class Orbiter : public engine::Component {
public:
    struct Constants {
        // An orbit this close to the source's MaxRange (world units) is put exactly on it.
        static constexpr float SnapDistance = 0.5f;
    };

    engine::Ref<GravitySource> ObjectToOrbit;
    // Speed along the orbit in units per second; its sign gives the direction.
    float OrbitingVelocity = 0;

    // Places the object on its orbit at the angle (radians).
    void SetPosition(float alpha);

    // Measures the orbit from where the object starts; without a source it disables itself.
    void Start() override;
    // Every frame: moves the object on along its orbit.
    void Update() override;
    // After the physics step: any contact ends the orbit for good.
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    static void Reflect(engine::TypeBuilder<Orbiter>& t) {
        t.Field("ObjectToOrbit", &Orbiter::ObjectToOrbit)
            .Field("OrbitingVelocity", &Orbiter::OrbitingVelocity);
    }

private:
    float phi = 0;              // radians
    float angularVelocity = 0;  // radians per second
    bool lostOrbit = false;
    float orbitHeight = 0;
};

}  // namespace game
