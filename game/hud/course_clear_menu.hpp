#pragma once
// The panel of the course-clear dialog. When the dialog opens it shows three star slots
// under the child "Stars" ("1" the course clear, "2" the second star with the icon of its
// kind, "3" within par), each with a child "Star" image: stars of earlier plays appear at
// once in OldStarColor; after a second the stars of this play are stamped in one after
// another with a sound and StarEffects; then "Stamp"/"Graphic" lands with its animation and
// sound. It fills "Title" and, under it, "Course Name". All waits count real time, as the
// game stands still while a dialog is open. Any other dialog hides the panel.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/subscription.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "game/core/team.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/modal_dialog.hpp"
#include "game/persistence/save_file.hpp"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class InGameStateManager;

class CourseClearMenu : public ModalDialog {
public:
    struct Constants {
        // Seconds of real time: before the first star; between stars, split by the star's
        // sound; after the last star; between the stamp's animation and its sound.
        static constexpr float FirstStarDelay = 1;
        static constexpr float StarSoundDelay = 0.65f;
        static constexpr float StarStampDelay = 0.1f;
        static constexpr float StampDelay = 0.5f;
        static constexpr float StampSoundDelay = 0.1f;
    };

    engine::Svg EmptyStar;
    engine::Svg FilledStar;
    engine::Svg CandyIcon;
    engine::Svg SuitcaseIcon;
    engine::Svg AstronautIcon;
    engine::Svg RaceIcon;
    engine::Svg SatelliteIcon;
    engine::Color OldStarColor = engine::Color::White();
    engine::Color NewStarColor = engine::Color::White();
    engine::Ref<engine::Image> SecondStarIcon;
    std::vector<engine::Template> StarEffects;
    // Three are expected: the last star stamped always takes the third.
    std::vector<engine::AudioClipRef> StarSounds;

    bool IsOpen() const override { return isOpen; }

    // Reads the stars of earlier plays, before the course can be cleared.
    void Start() override;

    void GlobalEvents_OnModalDialogOpened(ModalDialogType dialog);

    static void Reflect(engine::TypeBuilder<CourseClearMenu>& t);

private:
    engine::Sequence ShowStars(StarOptions secondStar);
    const engine::Svg& IconOf(StarOptions secondStar) const;
    void ShowTitles();

    bool isOpen = false;
    engine::Ref<InGameStateManager> state;
    engine::Ref<CourseProperties> course;
    engine::Ref<engine::AudioSource> playerAudio;
    Achievements previouslyEarned = Achievements::Nothing;
    engine::Subscription onModalDialogOpened;
};

}  // namespace game
