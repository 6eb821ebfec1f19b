/*
 * Runs the chapter map as a small state machine over markers sorted by chapter number. Start
 * gathers the markers and the path, and the first Update selects the last played chapter. MoveTo
 * picks a target and starts the clock movementTime, Update advances it while PlaceComet draws the
 * move, and on arrival SelectChapter makes the target current and fills the course list. If the
 * chapter is locked but affordable, SelectChapter hands over to the UnlockChapter sequence, which
 * blocks moves until it ends.
 */
#include "game/menus/chapter_list.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/menus/chapter.hpp"
#include "game/menus/course_list.hpp"
#include "game/menus/course_select_menu.hpp"
#include "game/menus/locked_chapter.hpp"
#include "game/persistence/save_state.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(ChapterList);

void ChapterList::Reflect(engine::TypeBuilder<ChapterList>& t) {
    t.Field("Progress", &ChapterList::Progress)
        .Field("Count", &ChapterList::Count, engine::Limits::NonNegative())
        .Field("LastPlayedChapter", &ChapterList::LastPlayedChapter)
        .Field("LastPlayedCourse", &ChapterList::LastPlayedCourse)
        .Field("Comet", &ChapterList::Comet)
        .Field("Markers", &ChapterList::Markers)
        .Field("Path", &ChapterList::Path)
        .Field("Background", &ChapterList::Background)
        .Field("CameraMovementCurve", &ChapterList::CameraMovementCurve)
        .Field("CometMovementCurve", &ChapterList::CometMovementCurve)
        .Operation("NextChapter", &ChapterList::NextChapter)
        .Operation("PreviousChapter", &ChapterList::PreviousChapter);
}

namespace {
int UsedStars() {
    return SaveState::Current ? SaveState::Current->UsedStars : 0;
}
int TotalStars() {
    return SaveState::Current ? SaveState::Current->TotalStars : 0;
}
// The chapter number before the first "-" of a course id; 1 without one, 0 when it is no number.
int ChapterOfCourseId(const std::string& id) {
    const size_t dash = id.find('-');
    // "12-3" gives 12. "1a-3" gives 0, because stoi stops before the dash, and "-3" gives 0
    // through the exception.
    if (id.empty() || dash == std::string::npos) return 1;
    try {
        size_t used = 0;
        int n = std::stoi(id.substr(0, dash), &used);
        return used == dash ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

void ChapterList::Start() {
    textAssets = world().FindObjectOfType<TextAssetManager>();
    courses = world().FindObjectOfType<CourseList>();
    world().time().SetTimeScale(1);
    for (const engine::Ref<engine::GameObject>& object : Markers)
        if (object)
            if (auto* chapter = object->GetComponent<Chapter>())
                markers.push_back({chapter, &engine::EnsureRectTransform(*object)});
    // MoveTo walks this vector by index, so neighbours in it must be neighbours in number. Equal
    // numbers keep their order from Markers.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const Marker& a, const Marker& b) { return a.chapter->Number < b.chapter->Number; });
    if (Comet) {
        comet = &engine::EnsureRectTransform(*Comet);
        trail = Comet->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    chapters = &engine::EnsureRectTransform(gameObject());
    jumpToPreviouslyPlayed = true;
    // Needs the markers collected above. Skipping the animation puts the path segments straight
    // into their final state.
    UpdateProgress(true);
    onStarCountChanged =
        GlobalEvents::OnStarCountChanged.SubscribeScoped(this, &ChapterList::GlobalEvents_OnStarCountChanged);
}

void ChapterList::GlobalEvents_OnStarCountChanged(int) {}

// Recounts the open chapters from UsedStars, then shows or hides the path to match. Call it again
// after UsedStars changes, since Progress is not updated by itself.
void ChapterList::UpdateProgress(bool skipAnimation) {
    const int used = UsedStars();
    const auto open = std::count_if(markers.begin(), markers.end(), [used](const Marker& m) {
        return m.chapter && m.chapter->RequiredStars <= used;
    });
    Progress = std::clamp(static_cast<int>(open), 0, Count);
    if (!Path) return;
    int segment = 0;
    for (engine::Transform* child : Path->transform().children()) {
        if (auto* animator = child->gameObject().GetComponent<engine::Animator>()) {
            // The lead-in is segment 0, so with Progress 2 segments 0 to 4 show and the rest hide.
            // Children without an animator still count as segments.
            const bool hidden = segment > 2 * Progress;
            animator->SetBool("IsHidden", hidden);
            if (skipAnimation) animator->PlayAt(hidden ? "Hidden" : "Show", 1);
        }
        ++segment;
    }
}

// Takes a running maximum, so a later chapter never asks for less than an earlier one:
// requirements of 0, 5 and 3 give 5 for the third chapter.
int ChapterList::CalculateRequiredStars(int chapterNo) const {
    int required = 0;
    for (const Marker& m : markers)
        if (m.chapter && m.chapter->Number <= chapterNo)
            required = std::max(required, m.chapter->RequiredStars);
    return required;
}

// Samples the curve in steps of 0.01 and returns the first time at which it passes the dragged
// share. A drag of 50 over a distance of 200 is a share of 0.25, which a linear curve first
// exceeds at 0.26. If no sample exceeds the share, the move starts from 0.
float ChapterList::ResolveMovementTime(float distanceX) const {
    for (int step = 0; step < 100; ++step) {
        const float t = static_cast<float>(step) / 100;
        if (std::abs(CameraOffsetX) / distanceX < CameraMovementCurve.Evaluate(t)) return t;
    }
    return 0;
}

void ChapterList::NextChapter() {
    MoveTo(false);
}

void ChapterList::PreviousChapter() {
    MoveTo(true);
}

void ChapterList::MoveTo(bool left) {
    // A move cannot be redirected halfway, and none starts during an unlock or before a first
    // chapter is selected.
    if (isPlayerInputDisabled || isMoving || currentMarker < 0) return;
    // With Progress 3 and Count 12 the limit is chapter 4, the one that may still be locked.
    const int limit = std::min(Progress + 1, Count + 1);
    const int step = left ? -1 : 1;
    int target = -1;
    // Markers whose chapter is gone or lies over the limit are passed over; without a match
    // nothing changes.
    for (int i = currentMarker + step; i >= 0 && i < static_cast<int>(markers.size()); i += step)
        if (markers[static_cast<size_t>(i)].chapter &&
            markers[static_cast<size_t>(i)].chapter->Number <= limit) {
            target = i;
            break;
        }
    if (target < 0) return;
    targetMarker = target;
    const float distance = std::abs(markers[static_cast<size_t>(currentMarker)].rect->anchoredPosition().x -
                                    markers[static_cast<size_t>(target)].rect->anchoredPosition().x);
    movementTime = ResolveMovementTime(distance);
    isMoving = true;
    isMovingLeft = left;
}

void ChapterList::Update() {
    if (jumpToPreviouslyPlayed) {
        jumpToPreviouslyPlayed = false;
        SelectPreviouslyPlayed();
    }
    if (isMoving) {
        movementTime = std::clamp(movementTime + time().deltaTime() * Constants::MovementSpeed, 0.0f, 1.0f);
        if (movementTime >= 1) isMoving = false;
    }
    // Drawn before the selection below: on the arriving frame the comet is placed at the target
    // while the old marker is still the current one.
    PlaceComet();
    if (Progress != 0 && !isMoving && movementTime >= 1 && targetMarker >= 0 &&
        targetMarker != currentMarker) {
        const Marker& target = markers[static_cast<size_t>(targetMarker)];
        // SelectChapter resets targetMarker to -1, so one arrival selects once.
        if (target.chapter && target.chapter->Number != currentChapter) SelectChapter(target);
    }
}

void ChapterList::SelectPreviouslyPlayed() {
    int n = SaveState::Current ? ChapterOfCourseId(SaveState::Current->LastPlayedCourseId) : 1;
    // A last played chapter 5 with Progress 3 selects chapter 3; an unreadable id or no open
    // chapter selects chapter 1.
    n = std::max(1, std::min({n, Progress, Count + 1}));
    for (const Marker& m : markers)
        if (m.chapter && m.chapter->Number == n) {
            SelectChapter(m);
            return;
        }
}

// Interpolates from the current marker to the target. With markers at x 100 and 500 and no drag,
// start is 80 and d is 400, so the comet goes from 80 to 480. Once the target becomes current,
// start is 480 and d is 0, the same place, so the selection causes no jump.
void ChapterList::PlaceComet() {
    if (currentMarker < 0 || !chapters) return;
    const engine::Vec2 offset(0, Constants::CometY);
    const engine::Vec2 cur = markers[static_cast<size_t>(currentMarker)].rect->anchoredPosition() + offset;
    const int to = targetMarker >= 0 ? targetMarker : currentMarker;
    const engine::Vec2 tgt = markers[static_cast<size_t>(to)].rect->anchoredPosition() + offset;
    const float d = std::abs(cur.x - tgt.x);
    // The distance is unsigned and the sign comes from the requested direction, so markers must
    // lie left to right in number order.
    const float dir = isMovingLeft ? -1.0f : 1.0f;
    const bool inTransition = movementTime < 1;
    const float camT = inTransition ? CameraMovementCurve.Evaluate(movementTime) : 1;
    const float cometT = inTransition ? CometMovementCurve.Evaluate(movementTime) : 1;
    const float start = CameraOffsetX + cur.x - Constants::CometLead;
    if (comet) comet->SetAnchoredPosition({start + d * cometT * dir, Constants::CometY});
    // The map shifts opposite to the travel, which brings the point being looked at to the map's
    // origin.
    chapters->SetAnchoredPosition({-(start + d * camT * dir), 0});
    if (Background) {
        engine::Vec3 p = Background->transform().localPosition();
        // Read after the map has been placed, so the background follows this frame's position.
        p.x = Constants::BackgroundParallax * transform().localPosition().x;
        Background->transform().SetLocalPosition(p);
    }
    if (trail) trail->SetRateOverTime(isMoving && Progress != 0 ? Constants::TrailRate : 0);
}

void ChapterList::SelectChapter(const Marker& marker) {
    Chapter& chapter = *marker.chapter;
    currentChapter = chapter.Number;
    currentMarker =
        static_cast<int>(std::find_if(markers.begin(), markers.end(),
                                      [&](const Marker& m) { return m.chapter == marker.chapter; }) -
                         markers.begin());
    targetMarker = -1;
    if (engine::GameObject* title = world().Find("Title"))
        if (auto* text = title->GetComponent<engine::Text>(); text && textAssets)
            text->SetText(textAssets->GetString(chapter.Name));
    if (!courses) return;
    courses->Chapter = currentChapter;
    courses->Count = chapter.CourseCount;
    courses->ThemeColor = chapter.ThemeColor;
    courses->CourseIcons = chapter.CourseIcons;
    auto* lock = chapter.GetComponentInChildren<LockedChapter>();
    if (lock && lock->IsLocked) {
        // The star total decides whether an unlock may begin, while UsedStars decides what counts
        // as open. The sequence refreshes the course list itself, hence the return before Refresh.
        if (TotalStars() >= chapter.RequiredStars) {
            StartSequence(UnlockChapter(marker, *lock));
            return;
        }
        courses->Progress = -1;
    } else {
        courses->Progress = chapter.CourseCount;
    }
    courses->Refresh();
}

// Takes the marker by value because the sequence outlives the call that starts it. The lock
// arrives as a reference, so it is put into a Ref and tested again after the waits. The waits add
// up to 4.1 seconds, during which MoveTo ignores input.
engine::Sequence ChapterList::UnlockChapter(Marker marker, LockedChapter& lockedChapter) {
    const int required = CalculateRequiredStars(marker.chapter->Number);
    if (TotalStars() < required) co_return;
    engine::Ref<LockedChapter> lock = &lockedChapter;
    isPlayerInputDisabled = true;
    if (courses) {
        courses->Progress = -1;
        courses->Refresh();
    }
    co_await engine::Seconds(Constants::UnlockDelay);
    if (SaveState::Current) {
        // Only ever raises the value: 6 used with 10 required becomes 10, while 12 stays 12.
        if (SaveState::Current->UsedStars < required) SaveState::Current->UsedStars = required;
    }
    if (lock) lock->UnlockIfConditionsMet();
    // Has to follow the change to UsedStars, from which it counts; passing false lets the newly
    // opened path segments animate.
    UpdateProgress(false);
    if (SaveState::Current) SaveState::Current->Save();
    co_await engine::Seconds(Constants::RevealDelay);
    if (auto* menu = world().FindObjectOfType<CourseSelectMenu>(); menu && lock)
        if (auto* audio = lock->GetComponent<engine::AudioSource>()) audio->PlayOneShot(menu->RevealPathSfx);
    co_await engine::Seconds(Constants::OpenDelay);
    if (courses && marker.chapter) {
        courses->Progress = marker.chapter->CourseCount;
        courses->Refresh();
    }
    isPlayerInputDisabled = false;
}

}  // namespace game
