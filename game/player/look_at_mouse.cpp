/*
 * Chooses where the eyes look and leaves the movement to LeanTowards. Each physics step tries the
 * cases in order: centred, towards the opponent, then towards or away from the pointer. Start
 * looks everything up once.
 */
#include "game/player/look_at_mouse.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/player/lean_towards.hpp"
#include "game/player/slingshot.hpp"

namespace game {

ENGINE_COMPONENT(LookAtMouse);

void LookAtMouse::Reflect(engine::TypeBuilder<LookAtMouse>& t) {
    t.Field("Radius", &LookAtMouse::Radius, engine::Limits::NonNegative());
}

void LookAtMouse::Start() {
    affectedByGravity = GetComponentInParent<AffectedByGravity>();
    mainCamera = engine::Camera::main(world());
    gameState = world().FindObjectOfType<InGameStateManager>();
    engine::GameObject* ai = world().FindWithTag("AI");
    // With no object tagged "AI", the opponent's turn falls through to the pointer case.
    rocky = ai ? &ai->transform() : nullptr;
    slingshot = GetComponentInParent<Slingshot>();
    follow = true;
    onCourseClear =
        GlobalEvents::OnCourseClear.SubscribeScoped(this, &LookAtMouse::GlobalEvents_OnCourseClear);
}

void LookAtMouse::GlobalEvents_OnCourseClear() {
    follow = false;
}

void LookAtMouse::FixedUpdate() {
    engine::Transform* parent = transform().parent();
    // Local zero is the parent's centre, set at once without easing. An object with no
    // AffectedByGravity above it stays here too.
    if (!follow || !affectedByGravity || !affectedByGravity->IsStationary() || !parent) {
        transform().SetLocalPosition({0, 0, 0});
        return;
    }
    engine::Vec3 d;
    if (rocky && gameState && gameState->CurrentTeam == Team::AI) {
        d = rocky->position() - parent->position();
    } else {
        if (!mainCamera) return;
        engine::Vec3 pointer = mainCamera->ScreenToWorldPoint(engine::Vec3(input().pointerPosition(), 0));
        // The pointer's depth is dropped so that only its place in the play plane sets the
        // direction.
        d = engine::Vec3(pointer.x, pointer.y, 0) - parent->position();
        if (slingshot && slingshot->IsAiming) d = -d;
    }
    LeanTowards(transform(), d, Radius);
}

}  // namespace game
