/*
 * Feeds the shot counter from turn events. Start looks up the number and the animator, writes the
 * par once and subscribes; from then on the turn handler does the work, and a missing number or
 * animator only drops its own part.
 */
#include "game/hud/shots_indicator.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/hud/svg_number.hpp"

namespace game {

ENGINE_COMPONENT(ShotsIndicator);

void ShotsIndicator::Start() {
    svgNumber = GetComponentInChildren<SvgNumber>();
    animator = GetComponent<engine::Animator>();
    engine::Transform* par = transform().Find("Star/PAR");
    const CourseProperties* course = world().FindObjectOfType<CourseProperties>();
    if (par && course)
        if (auto* number = par->gameObject().GetComponent<SvgNumber>()) number->SetValue(course->PAR);
    onTurnStart = GlobalEvents::OnTurnStart.SubscribeScoped(this, &ShotsIndicator::GlobalEvents_OnTurnStart);
}

void ShotsIndicator::GlobalEvents_OnTurnStart(int turn, Team team) {
    // Returning before both calls keeps the last player turn's number and plays no ping.
    if (team == Team::AI) return;
    if (svgNumber) svgNumber->SetValue(turn);
    if (animator) animator->Play("Ping");
}

}  // namespace game
