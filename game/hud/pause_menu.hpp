#pragma once
// The panel of the pause dialog: shown when the pause dialog opens and hidden when any other
// dialog does, titled with the course's name (child "Title"). Its buttons (resume, restart,
// leave) call the in-game menu.

#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/team.hpp"

namespace game {

class PauseMenu : public engine::Component {
public:
    struct Constants {
        // The title outside a course scene.
        static constexpr const char* TestTitle = "Test - 1";
    };

    void Start() override;

    void GlobalEvents_OnModalDialogOpened(ModalDialogType dialog);

    static void Reflect(engine::TypeBuilder<PauseMenu>&) {}

private:
    engine::Subscription onModalDialogOpened;
};

}  // namespace game
