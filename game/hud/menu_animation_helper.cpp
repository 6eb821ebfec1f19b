/*
 * Switches game time and the HUD's modal layer together, both sequences finishing without a wait.
 */
#include "game/hud/menu_animation_helper.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"

namespace game {

MenuAnimationHelper::MenuAnimationHelper(engine::World& world)
    : world(world), hud(world.FindWithTag("HUD")) {}

engine::Sequence MenuAnimationHelper::ShowModalDialog() {
    Show(true, 0);
    co_return;
}

engine::Sequence MenuAnimationHelper::HideModalDialog() {
    Show(false, 1);
    co_return;
}

void MenuAnimationHelper::Show(bool visible, float timeScale) {
    // Set before the HUD check, so game time stops and starts even in a scene without a HUD.
    world.time().SetTimeScale(timeScale);
    if (!hud) return;
    if (auto* animator = hud->GetComponent<engine::Animator>()) animator->SetBool("Visible", visible);
}

}  // namespace game
