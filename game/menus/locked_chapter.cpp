/*
 * Decides whether a chapter's lock is open and shows the result. Start() finds its partners, sets
 * the locked state and opens at once if the stars suffice; later UnlockIfConditionsMet() repeats
 * the same test and opens with the effects. Update() shifts the lock independently of that state.
 */
#include "game/menus/locked_chapter.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/menus/chapter.hpp"
#include "game/menus/course_select_menu.hpp"
#include "game/persistence/save_state.hpp"

namespace game {

ENGINE_COMPONENT(LockedChapter);

void LockedChapter::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    menu = world().FindObjectOfType<CourseSelectMenu>();
    chapter = gameObject().GetComponentInParent<Chapter>();
    IsLocked = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("IsLocked", true);
    if (ShouldUnlock()) Unlock(true);
}

bool LockedChapter::ShouldUnlock() const {
    // Without a save state the count is 0, so a chapter that requires any stars stays locked.
    const int used = SaveState::Current ? SaveState::Current->UsedStars : 0;
    return IsLocked && chapter && used >= chapter->RequiredStars;
}

void LockedChapter::Unlock(bool skipAnimation) {
    IsLocked = false;
    if (!skipAnimation)
        if (auto* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>())
            particles->Play();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetBool("IsLocked", false);
        if (skipAnimation) animator->PlayAt("Unlocked", 1);
    }
}

void LockedChapter::UnlockIfConditionsMet() {
    if (ShouldUnlock()) Unlock(false);
}

void LockedChapter::PlayUnlockSound() {
    if (audioSource && menu) audioSource->PlayOneShot(menu->UnlockChapterSfx);
}

void LockedChapter::Update() {
    engine::Transform* marker = transform().parent();
    if (!marker) return;
    const float scale = marker->lossyScale().x;
    // The scale is a divisor below; at zero the lock keeps its last position.
    if (scale == 0) return;
    const float middle = static_cast<float>(world().platform().display().size().width) * 0.5f;
    // The offset is in the marker's own units, so dividing by its scale keeps the drift on screen
    // independent of that scale. With a display 1920 wide, the marker at 1460 and scale 2, it is
    // 0.03 * 500 / 2 = 7.5.
    engine::RectTransform& rect = engine::EnsureRectTransform(gameObject());
    rect.SetAnchoredPosition(
        {Constants::Parallax * (marker->position().x - middle) / scale, rect.anchoredPosition().y});
}

}  // namespace game
