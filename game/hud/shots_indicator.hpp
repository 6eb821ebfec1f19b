#pragma once
// The HUD's shot counter: the number of the player's current shot, with a "Ping" at every
// player turn, and the course's par on the child "Star"/"PAR". Turns of the opponent leave
// the counter as it is.

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"

namespace engine {
class Animator;
}

namespace game {

class SvgNumber;

class ShotsIndicator : public engine::Component {
public:
    void Start() override;

    void GlobalEvents_OnTurnStart(int turn, Team team);

    static void Reflect(engine::TypeBuilder<ShotsIndicator>&) {}

private:
    // The shots number comes first on the indicator or among its descendants.
    engine::Ref<SvgNumber> svgNumber;
    engine::Animator* animator = nullptr;
    engine::Subscription onTurnStart;
};

}  // namespace game
