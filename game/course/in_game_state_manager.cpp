#include "game/course/in_game_state_manager.hpp"

#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/stranded_astronaut.hpp"

namespace game {

ENGINE_COMPONENT(InGameStateManager);

void InGameStateManager::Start() {
    const CourseProperties* course = world().FindObjectOfType<CourseProperties>();
    if (course) Par = course->PAR;
    if (course && course->SecondStar == StarOptions::Astronauts) {
        CollectiblesTotal = static_cast<int>(world().FindObjectsOfType<StrandedAstronaut>().size());
    } else {
        CollectiblesTotal = static_cast<int>(world().FindGameObjectsWithTag("Photon").size());
    }
    isRace = world().FindWithTag("AI") != nullptr;
    aiShots = -1;
    Shots = 1;
    CurrentTeam = isRace ? Team::AI : Team::Player;
    GlobalEvents::BroadcastTurnStartEvent(1, CurrentTeam);
}

Team InGameStateManager::NextTeam() {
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
