#pragma once
// The lock over a chapter marker. It opens without animation at start when the save state's
// UsedStars already reaches the chapter's requirement; otherwise the chapter map's unlock
// breaks it (particles, the animator's "IsLocked" cleared). It drifts sideways with its
// marker's distance from the middle of the screen, a touch of depth.

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class Chapter;
class CourseSelectMenu;

class LockedChapter : public engine::Component {
public:
    struct Constants {
        // Canvas units of drift per pixel its marker lies from the middle of the screen.
        static constexpr float Parallax = 0.03f;
    };

    bool IsLocked = true;

    // Locked, and the stars spent on chapters reach the chapter's requirement.
    bool ShouldUnlock() const;
    void Unlock(bool skipAnimation);
    void UnlockIfConditionsMet();
    void PlayUnlockSound();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<LockedChapter>& t) {
        t.Field("IsLocked", &LockedChapter::IsLocked)
            .Operation("PlayUnlockSound", &LockedChapter::PlayUnlockSound);
    }

private:
    engine::AudioSource* audioSource = nullptr;
    engine::Ref<CourseSelectMenu> menu;
    engine::Ref<Chapter> chapter;
};

}  // namespace game
