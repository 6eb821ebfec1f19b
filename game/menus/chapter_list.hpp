#pragma once
// The chapter map: the chapter markers along a horizontal path, the comet under the selected
// one and the course list below. A chapter is open once the save state's UsedStars reaches its
// requirement; the player may move one chapter beyond the last open one, and arriving at a
// locked chapter whose requirement the star total meets plays its unlock (lock, path, one save).
// A move glides the map with CameraMovementCurve while the comet flies ahead with
// CometMovementCurve; the swipe area drags the map a little through CameraOffsetX.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/math/curve.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace game {

class Chapter;
class CourseList;
class LockedChapter;
class TextAssetManager;

class ChapterList : public engine::Component {
public:
    struct Constants {
        // Transition progress per second: a whole move takes about 0.6 s.
        static constexpr float MovementSpeed = 1.666f;
        // Canvas units: where the comet flies below the markers, and how far left of them.
        static constexpr float CometY = -95;
        static constexpr float CometLead = 20;
        // Share of the map's movement the background follows (no unit).
        static constexpr float BackgroundParallax = 0.01f;
        // Trail particles per second while the comet flies.
        static constexpr float TrailRate = 80;
        // Seconds of the unlock: before the lock breaks, before the path sound, before the
        // course list opens.
        static constexpr float UnlockDelay = 1;
        static constexpr float RevealDelay = 1.5f;
        static constexpr float OpenDelay = 1.6f;
    };

    // Number of open chapters; recomputed by UpdateProgress.
    int Progress = 0;
    int Count = 12;
    // Written when a course is started.
    int LastPlayedChapter = 0;
    int LastPlayedCourse = 0;
    engine::Ref<engine::GameObject> Comet;
    std::vector<engine::Ref<engine::GameObject>> Markers;
    // Its children are the path segments, two a chapter after a lead-in, each with an
    // animator with the bool "IsHidden" and the states "Show" and "Hidden".
    engine::Ref<engine::GameObject> Path;
    engine::Ref<engine::GameObject> Background;
    engine::Curve CameraMovementCurve = engine::Curve::EaseInOut();
    engine::Curve CometMovementCurve = engine::Curve::EaseInOut();

    // Written by the swipe area while dragging.
    float CameraOffsetX = 0;
    bool IsMoving() const { return isMoving; }
    int CurrentChapter() const { return currentChapter; }

    void NextChapter();
    void PreviousChapter();
    void UpdateProgress(bool skipAnimation);
    // The largest requirement among the chapters up to this one.
    int CalculateRequiredStars(int chapterNo) const;
    // The start of a transition's time at which the camera curve has covered the part of the
    // distance already dragged.
    float ResolveMovementTime(float distanceX) const;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ChapterList>& t);

private:
    struct Marker {
        engine::Ref<Chapter> chapter;
        engine::Ref<engine::RectTransform> rect;
    };
    void SelectChapter(const Marker& marker);
    void SelectPreviouslyPlayed();
    // Starts a move to the next marker in that direction among those the player may reach.
    void MoveTo(bool left);
    void PlaceComet();
    engine::Sequence UnlockChapter(Marker marker, LockedChapter& lock);
    void GlobalEvents_OnStarCountChanged(int count);

    engine::Ref<TextAssetManager> textAssets;
    engine::Ref<CourseList> courses;
    engine::Ref<engine::RectTransform> comet;
    engine::Ref<engine::ParticleSystem> trail;
    std::vector<Marker> markers;
    int currentChapter = 0;
    int currentMarker = -1;
    int targetMarker = -1;
    engine::Ref<engine::RectTransform> chapters;
    bool isPlayerInputDisabled = false;
    bool isMoving = false;
    bool isMovingLeft = false;
    float movementTime = 1;
    bool jumpToPreviouslyPlayed = false;
    engine::Subscription onStarCountChanged;
};

}  // namespace game
