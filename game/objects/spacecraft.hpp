#pragma once
// The astronauts' home. An astronaut within its range ring asks to be taken in: the arm
// reaches out to where the astronaut was and reels it in, and two seconds later the craft
// is ready for the next one. Each astronaut taken in counts one collectible.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class Animator;
class LineRenderer;
}  // namespace engine

namespace game {

class Astronaut;
class InGameStateManager;
class RangeIndicator;

class Spacecraft : public engine::Component {
public:
    struct Constants {
        // Seconds from reaching out to counting the astronaut, then until the next may come.
        static constexpr float ReelInTime = 1.5f;
        static constexpr float ReadyAgainTime = 0.5f;
    };

    // True while an astronaut is being taken in.
    bool IsBusy = false;
    // The radius of the range ring among the children, world units; 0 without one.
    float Range() const;

    void PickUpAstronaut(Astronaut& astronaut);

    void Start() override;

    static void Reflect(engine::TypeBuilder<Spacecraft>&) {}

private:
    engine::Sequence PickupAstronautAndIncrementScore(engine::Ref<engine::GameObject> astronaut);
    // Puts the arm where it is reeled to, the cable from the craft following it.
    void PlaceArm(const engine::Vec3& localPosition);

    engine::Ref<InGameStateManager> state;
    engine::Ref<engine::Transform> arm;
    engine::Ref<engine::Transform> enteringAstronaut;
    // The child "Cable": a line from the craft to the arm while it reaches out.
    engine::Ref<engine::LineRenderer> cable;
    engine::Ref<RangeIndicator> rangeIndicator;
    engine::Animator* armAnimator = nullptr;
    // Where the arm rests, relative to the craft.
    engine::Vec3 armRest{0, 0, 0};
};

}  // namespace game
