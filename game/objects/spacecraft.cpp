/*
 * Takes astronauts in one at a time. An astronaut reads IsBusy and Range and then calls
 * PickUpAstronaut, which marks the craft busy, frees the astronaut from its carrier and starts a
 * sequence; that hides the astronaut, reels in the arm, counts the collectible and clears IsBusy.
 * Arm, cable and animator are optional, and without an arm the sequence simply waits as long as
 * the reeling would take.
 */
#include "game/objects/spacecraft.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/hud/range_indicator.hpp"
#include "game/objects/astronaut.hpp"

namespace game {

ENGINE_COMPONENT(Spacecraft);

void Spacecraft::Start() {
    state = world().FindObjectOfType<InGameStateManager>();
    arm = transform().Find("Arm");
    enteringAstronaut = arm ? arm->Find("EnteringAstronaut") : nullptr;
    // Stored before any reeling moves the arm: it is both the end point of each reel and the fixed
    // end of the cable.
    if (arm) armRest = arm->localPosition();
    if (engine::Transform* c = transform().Find("Cable"))
        cable = c->gameObject().GetComponent<engine::LineRenderer>();
    armAnimator = GetComponent<engine::Animator>();
    rangeIndicator = gameObject().GetComponentInChildren<RangeIndicator>(true);
    // The call sign in Morse comes with the radio transmitter.
}

float Spacecraft::Range() const {
    return rangeIndicator ? rangeIndicator->Range : 0;
}

void Spacecraft::PickUpAstronaut(Astronaut& astronaut) {
    // Set before the sequence starts, so that another astronaut in range is already refused in the
    // same frame.
    IsBusy = true;
    astronaut.LetGo();
    StartSequence(PickupAstronautAndIncrementScore(&astronaut.gameObject()));
}

void Spacecraft::PlaceArm(const engine::Vec3& localPosition) {
    arm->SetLocalPosition(localPosition);
    if (cable) cable->SetPositions({armRest, localPosition});
}

engine::Sequence Spacecraft::PickupAstronautAndIncrementScore(engine::Ref<engine::GameObject> astronaut) {
    // The pose is copied first, as the arm and the entering figure are placed from it once the
    // astronaut is switched off.
    engine::Vec3 at = astronaut->transform().position();
    engine::Quat facing = astronaut->transform().rotation();
    astronaut->SetActive(false);
    engine::Vec3 home = transform().position();
    if (arm && enteringAstronaut) {
        engine::Vec3 toAstronaut = at - home;
        // The arm is turned before it is moved, because turning it shifts enteringAstronaut, whose
        // position the next line uses.
        arm->SetRight(engine::SafeNormalize(engine::Vec3(toAstronaut.x, toAstronaut.y, 0)));
        arm->SetPosition(at - (enteringAstronaut->position() - home));
        enteringAstronaut->SetRotation(facing);
    }
    if (armAnimator) armAnimator->SetTrigger("PickUp");
    // The arm reels the astronaut in from where it was.
    if (arm) {
        engine::Vec3 reachedOut = arm->localPosition();
        for (double start = time().time(), t = 0; t < 1;
             t = (time().time() - start) / Constants::ReelInTime) {
            // Eases in and out: 0.375 seconds into the 1.5, t is 0.25 and eased about 0.16.
            float eased = static_cast<float>(t * t * (3 - 2 * t));
            if (arm) PlaceArm(engine::Lerp(reachedOut, armRest, eased));
            co_await engine::NextFrame();
        }
        // The loop ends without drawing t = 1, so this puts the arm exactly at rest.
        if (arm) PlaceArm(armRest);
    } else {
        co_await engine::Seconds(Constants::ReelInTime);
    }
    if (state) {
        state->Collectibles += 1;
        GlobalEvents::BroadcastPhotonCollectedEvent(state->Collectibles);
    }
    co_await engine::Seconds(Constants::ReadyAgainTime);
    IsBusy = false;
}

}  // namespace game
