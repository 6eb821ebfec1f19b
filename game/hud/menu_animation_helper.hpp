#pragma once
// Brings the HUD's modal layer in and out: opening a dialog stops game time and sets the bool
// "Visible" of the animator on the scene object tagged "HUD"; closing starts game time again
// and clears it. Owned by the in-game menu, which runs the sequences on itself.

#include "engine/core/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class World;
}

namespace game {

class MenuAnimationHelper {
public:
    // Finds the HUD.
    explicit MenuAnimationHelper(engine::World& world);

    engine::Sequence ShowModalDialog();
    engine::Sequence HideModalDialog();

private:
    void Show(bool visible, float timeScale);

    engine::World& world;
    engine::Ref<engine::GameObject> hud;
};

}  // namespace game
