#pragma once
// The record of the course in progress: shots, collectibles, par, whose turn it is and the
// flags that decide the second star. Starts the first turn and decides who shoots next.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"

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

    void Start() override;

    static void Reflect(engine::TypeBuilder<InGameStateManager>&) {}

private:
    bool isRace = false;
    int aiShots = 0;
};

}  // namespace game
