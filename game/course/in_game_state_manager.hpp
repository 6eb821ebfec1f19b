#pragma once
// The record of the course in progress: shots, collectibles, par, whose turn it is and the
// flags that decide the second star. Starts the first turn, decides who shoots next and
// opens the pause dialog when "Menu" is released while no dialog is open.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"
#include "game/course/course_properties.hpp"
#include "game/persistence/save_file.hpp"

namespace game {

class InGameStateManager : public engine::Component {
public:
    int Shots = 0;
    int Collectibles = 0;
    int Par = 0;
    int CollectiblesTotal = 0;
    bool IsCarryingSuitcase = false;
    bool RockyFinished = false;
    bool SatelliteDestroyed = false;
    Team CurrentTeam = Team::None;

    // The team that shoots next; callers store it in CurrentTeam and broadcast OnTurnStart.
    Team NextTeam();

    // The stars that clearing the course now earns: the course clear always, the second star
    // of the course's kind by the flags and counts, and the par star within par.
    Achievements EarnedStars(StarOptions secondStar) const;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<InGameStateManager>&) {}

private:
    bool isRace = false;
    int aiShots = 0;
};

}  // namespace game
