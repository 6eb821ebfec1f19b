#pragma once
// The director of the course's main camera: each frame it decides what to show (a camera
// mode), where to look and how far to zoom out, and eases the camera there. Frames the comet
// whose turn it is, plays the course intro, obeys requests and applies screen shakes.
// Each change of mode writes {"cameraMode": "<mode>"} to the trace.

#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "game/core/camera_director.hpp"
#include "game/core/team.hpp"

namespace engine {
class Camera;
}

namespace game {

class AffectedByGravity;
class Slingshot;

class GameplayCameraController : public CameraDirector {
public:
    using CameraMode = game::CameraMode;

    // Zooms are wanted orthographic half-heights on a 4:3 screen, in world units.
    struct Constants {
        // Bounds of the orthographic size (half-height, world units) and how fast it follows
        // its target (per second).
        static constexpr float MinimumSize = 1;
        static constexpr float MaximumSize = 50;
        static constexpr float ZoomFollowRate = 8;
        // The aspect ratio (width / height) at which a zoom is the half-height.
        static constexpr float ReferenceAspect = 1.333f;
        // The orthographic size the camera starts at, world units.
        static constexpr float StartSize = 4;
        // Seconds of the intro: the comet first, each object after it, the goal last; the
        // whole intro lasts IntroBaseDuration plus IntroObjectTime per object.
        static constexpr float IntroPlayerTime = 6;
        static constexpr float IntroObjectTime = 3;
        static constexpr float IntroBaseDuration = 12;
        // Seconds of intro time that mark the intro as done when a course plays none.
        static constexpr float NoIntro = 999;
        // Seconds of a transition into ShowCourse; into ShowGoal, PlayerCloseUp and
        // ShowObjectOfInterest; into any other mode.
        static constexpr float ShowCourseTransitionTime = 260;
        static constexpr float CloseTransitionTime = 15;
        static constexpr float TransitionTime = 10;
        // The comet at rest, zoomed out by AimZoomPerPower per unit of the player's aim power.
        static constexpr float RestingZoom = 16;
        static constexpr float AimZoomPerPower = 6;
        // The comet in flight (and while nothing else decides).
        static constexpr float FlightZoom = 15;
        // GoalProximity looks GoalShare of the way from the comet to the goal, zoomed by
        // GoalZoomPerDistance per world unit of their distance plus GoalZoomOffset, between
        // GoalMinZoom and GoalMaxZoom.
        static constexpr float GoalShare = 0.25f;
        static constexpr float GoalZoomPerDistance = 0.6f;
        static constexpr float GoalZoomOffset = 3;
        static constexpr float GoalMinZoom = 10;
        static constexpr float GoalMaxZoom = 20;
        static constexpr float ZoomIntoGoalZoom = 7.5f;
        static constexpr float ShowGoalZoom = 20;
        static constexpr float CloseUpZoom = 10;
        static constexpr float ObjectOfInterestZoom = 22;
        // ShowCourse zooms to this share of the wall bounds' larger side (no unit).
        static constexpr float CourseZoomShare = 0.5f;
    };

    struct CameraPosition {
        engine::Vec2 Position{0, 0};
        float Zoom = 0;  // the wanted orthographic half-height on a 4:3 screen
    };

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    CameraMode Mode() const override { return mode; }
    engine::Transform* ObjectOfInterest() const { return objectOfInterest.get(); }
    bool IsPlayingIntro() const { return introElapsedTime < introDuration; }
    const Rect& WallBounds() const { return wallBounds; }

    static float GetCameraModeTransitionTime(CameraMode mode);
    // The orthographic size for a wanted zoom on a screen of the given aspect ratio.
    static float OrthographicSizeFor(float zoom, float aspect) {
        return zoom * Constants::ReferenceAspect / aspect;
    }

    void Start() override;
    void Update() override;

    void GlobalEvents_OnChangeCameraMode(CameraMode requested, engine::Transform* target, bool lockCamera);
    void GlobalEvents_OnScreenShake(float strength, float duration);
    void GlobalEvents_OnTurnStart(int turn, Team team);

    static void Reflect(engine::TypeBuilder<GameplayCameraController>&) {}

private:
    void MoveCamera(CameraMode requested);
    CameraMode GetCameraMode();
    CameraPosition GetTargetPosition(CameraMode frameMode) const;
    void ComputeWallBounds();

    CameraMode mode = CameraMode::Auto;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> comet;
    engine::Ref<engine::Transform> rocky;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> goal;
    engine::Ref<engine::Transform> objectOfInterest;
    engine::Ref<engine::Transform> nextObjectOfInterest;
    engine::Ref<AffectedByGravity> playerAffectedByGravity;
    engine::Ref<Slingshot> playerSlingshot;
    Rect wallBounds;
    CameraMode cameraMode = CameraMode::Auto;
    CameraMode nextCameraMode = CameraMode::Auto;
    bool lockNextCameraMode = false;
    CameraMode previousCameraMode = CameraMode::Auto;
    double cameraModeChangedTime = 0;
    float screenShakeDuration = 0;
    float screenShakeAmount = 0;
    float introElapsedTime = 0;
    float introDuration = Constants::IntroBaseDuration;
    std::vector<engine::Ref<engine::Transform>> introSequence;
    engine::Subscription onChangeCameraMode;
    engine::Subscription onScreenShake;
    engine::Subscription onTurnStart;
};

}  // namespace game
