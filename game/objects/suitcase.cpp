/*
 * Hooks the suitcase onto the comet at a touch and tows it by the Handle joint. A grab sets
 * Grabbed, lists the suitcase with the slingshot and enables the joint, while Drop only disables
 * the joint. Grabbed therefore outlasts the tow, which blocks a new grab until the ready-to-launch
 * event clears it.
 */
#include "game/objects/suitcase.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/objects/grab_feedback.hpp"
#include "game/physics/physics_helper.hpp"
#include "game/player/slingshot.hpp"

namespace game {

ENGINE_COMPONENT(Suitcase);

void Suitcase::Reflect(engine::TypeBuilder<Suitcase>& t) {
    t.Field("GrabEffect", &Suitcase::GrabEffect).Field("Handle", &Suitcase::Handle);
}

void Suitcase::Start() {
    state = world().FindObjectOfType<InGameStateManager>();
    if (Handle) Handle->SetEnabled(false);
    Grabbed = false;
    onReadyToLaunch =
        GlobalEvents::OnReadyToLaunch.SubscribeScoped(this, &Suitcase::GlobalEvents_OnReadyToLaunch);
}

void Suitcase::OnCollisionEnter(const engine::Collision2D& collision) {
    engine::GameObject& other = collision.gameObject();
    if (Grabbed || other.tag() != "Player") return;
    Grabbed = true;
    if (auto* slingshot = other.GetComponent<Slingshot>()) slingshot->PickUp(gameObject());
    if (state) state->IsCarryingSuitcase = true;
    if (Handle) {
        Handle->SetConnectedBody(collision.rigidbody);
        Handle->SetEnabled(true);
    }
    // Points the suitcase's up axis at the comet; z is dropped so that it turns only within the
    // plane.
    engine::Vec3 toComet = other.transform().position() - transform().position();
    transform().SetUp(engine::SafeNormalize(engine::Vec3(toComet.x, toComet.y, 0)));
    ShowGrab(world(), GrabEffect, PhysicsHelper::CalculateContactPoint(collision), other, gameObject());
}

void Suitcase::Drop() {
    if (Handle) Handle->SetEnabled(false);
}

void Suitcase::GlobalEvents_OnReadyToLaunch() {
    // While the joint still tows, Grabbed has to stay true, or the next contact would grab the
    // suitcase a second time.
    if (!Handle || !Handle->enabled()) Grabbed = false;
}

}  // namespace game
