#pragma once
// The course selection's scene-level menu: "Menu" leaves for the main menu (unless it closed the
// course info dialog), and a course is started, both behind a fade-out, in real time. It holds
// the sounds of the chapter map's unlock.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Selectable;
}

namespace game {

class CourseInfoMenu;

class CourseSelectMenu : public engine::Component {
public:
    struct Constants {
        // Seconds of real time from the start of the fade-out to the change of scene.
        static constexpr float SceneChangeDelay = 1.5f;
    };

    engine::AudioClipRef UnlockChapterSfx;
    engine::AudioClipRef RevealPathSfx;
    // Set when the course info dialog closes: the release of "Menu" that closed it (or the
    // next one) does not also leave the scene.
    bool WasCourseInfoOpen = false;

    void ExitToMainMenu();
    void StartGame(int chapter, int level);
    // Nothing can be pressed any more (a course is being started).
    void DisableAllButtons();

    void Start() override;
    // After every Update, so that the dialog's own handling of "Menu" in this frame is known.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<CourseSelectMenu>& t);

private:
    engine::Sequence LeaveFor(std::string sceneName);
    // The scene could not be loaded: the player stays, and can press again.
    void Stay();

    bool leaving = false;
    engine::Ref<CourseInfoMenu> courseInfo;
    std::vector<engine::Ref<engine::Selectable>> disabledButtons;
};

}  // namespace game
