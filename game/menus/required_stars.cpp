/*
 * Writes the enclosing chapter's star requirement to the digit display on the same object, once at
 * start; the star-count event leaves the number as it is.
 */
#include "game/menus/required_stars.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/core/event_manager.hpp"
#include "game/hud/svg_number.hpp"
#include "game/menus/chapter.hpp"

namespace game {

ENGINE_COMPONENT(RequiredStars);

void RequiredStars::Start() {
    Show();
    onStarCountChanged = GlobalEvents::OnStarCountChanged.SubscribeScoped(
        this, &RequiredStars::GlobalEvents_OnStarCountChanged);
}

// The requirement does not change with the stars earned.
void RequiredStars::GlobalEvents_OnStarCountChanged(int) {}

void RequiredStars::Show() {
    const auto* chapter = gameObject().GetComponentInParent<Chapter>();
    auto* number = GetComponent<SvgNumber>();
    // A negative requirement shows as 0. Without a chapter above or a display beside it, nothing
    // is written.
    if (chapter && number) number->SetValue(std::max(0, chapter->RequiredStars));
}

}  // namespace game
