/*
 * Holds the running score of a course and rules on turns. Start reads par and the collectible
 * total from the scene and announces turn 1; after that the counts and flags are public state,
 * which EarnedStars and NextTeam only interpret. NextTeam changes nothing but aiShots, so its
 * answer is right only if the caller stores it in CurrentTeam before asking again.
 */
#include "game/course/in_game_state_manager.hpp"

#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/modal_dialog.hpp"
#include "game/course/stranded_astronaut.hpp"

namespace game {

ENGINE_COMPONENT(InGameStateManager);

void InGameStateManager::Start() {
    const CourseProperties* course = world().FindObjectOfType<CourseProperties>();
    if (course) Par = course->PAR;
    if (course && course->SecondStar == StarOptions::Astronauts) {
        CollectiblesTotal = static_cast<int>(world().FindObjectsOfType<StrandedAstronaut>().size());
    } else {
        // Both totals are counted once, at start; objects that appear later don't raise them.
        CollectiblesTotal = static_cast<int>(world().FindGameObjectsWithTag("Photon").size());
    }
    isRace = world().FindWithTag("AI") != nullptr;
    // One below the usual 0, which gives the AI a longer opening: turn 1, then -1 to 0 and 0 to 1
    // in NextTeam, so three turns before the player's first. Later rounds start at 0 and give it
    // two.
    aiShots = -1;
    Shots = 1;
    CurrentTeam = isRace ? Team::AI : Team::Player;
    GlobalEvents::BroadcastTurnStartEvent(1, CurrentTeam);
}

void InGameStateManager::Update() {
    if (!input().GetButtonUp("Menu")) return;
    // The pause dialog is itself a ModalDialog, so while it is open a release of "Menu" ends here
    // too.
    for (const ModalDialog* dialog : world().FindObjectsOfType<ModalDialog>())
        if (dialog->IsOpen()) return;
    if (auto* menu = world().FindObjectOfType<PauseDialogHost>()) menu->ShowMenu();
}

Achievements InGameStateManager::EarnedStars(StarOptions secondStar) const {
    bool secondStarEarned = false;
    switch (secondStar) {
        case StarOptions::Luggage:
            secondStarEarned = IsCarryingSuitcase;
            break;
        case StarOptions::Race:
            secondStarEarned = !RockyFinished;
            break;
        case StarOptions::Satellites:
            secondStarEarned = !SatelliteDestroyed;
            break;
        default:
            // Candy and Astronauts both land here. With nothing to collect, 0 equals 0 and the
            // star is earned.
            secondStarEarned = Collectibles == CollectiblesTotal;
            break;
    }
    Achievements earned = Achievements::Star_CourseClear;
    if (secondStarEarned) earned = earned | Achievements::Star_Collectibles;
    if (Shots <= Par) earned = earned | Achievements::Star_TimeLimit;
    return earned;
}

Team InGameStateManager::NextTeam() {
    // Once Rocky has finished, the player shoots every remaining turn.
    if (!isRace || RockyFinished) return Team::Player;
    if (CurrentTeam == Team::Player) {
        aiShots = 0;
        return Team::AI;
    }
    if (aiShots > 0) return Team::Player;
    ++aiShots;
    return Team::AI;
}

}  // namespace game
