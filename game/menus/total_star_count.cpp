/*
 * Copies the current save's star total to the digit display on the same object, once at start and
 * again on each star-count event.
 */
#include "game/menus/total_star_count.hpp"

#include "engine/core/game_object.hpp"
#include "game/core/event_manager.hpp"
#include "game/hud/svg_number.hpp"
#include "game/persistence/save_state.hpp"

namespace game {

ENGINE_COMPONENT(TotalStarCount);

void TotalStarCount::Start() {
    Show();
    onStarCountChanged = GlobalEvents::OnStarCountChanged.SubscribeScoped(
        this, &TotalStarCount::GlobalEvents_OnStarCountChanged);
}

// The count passed in is ignored; Show reads the total from the save again.
void TotalStarCount::GlobalEvents_OnStarCountChanged(int) {
    Show();
}

void TotalStarCount::Show() {
    auto* number = GetComponent<SvgNumber>();
    if (number && SaveState::Current) number->SetValue(SaveState::Current->TotalStars);
}

}  // namespace game
