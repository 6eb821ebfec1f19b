#pragma once
// The director of the course's main camera: each frame it decides what to show (a camera
// mode), where to look and how far to zoom out, and eases the camera there. Frames the comet
// whose turn it is, plays the course intro, obeys requests and applies screen shakes.
// Each change of mode writes {"cameraMode": "<mode>"} to the trace.

#include <limits>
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
    static float OrthographicSizeFor(float zoom, float aspect) { return zoom * 1.333f / aspect; }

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
    engine::Camera* mainCamera = nullptr;
    engine::Ref<engine::Transform> comet;
    engine::Ref<engine::Transform> rocky;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> goal;
    engine::Ref<engine::Transform> objectOfInterest;
    engine::Ref<engine::Transform> nextObjectOfInterest;
    engine::Ref<engine::Transform> objectInProximity;
    float distanceToObjectInProximity = std::numeric_limits<float>::max();
    AffectedByGravity* playerAffectedByGravity = nullptr;
    Slingshot* playerSlingshot = nullptr;
    Rect wallBounds;
    CameraMode cameraMode = CameraMode::Auto;
    CameraMode nextCameraMode = CameraMode::Auto;
    bool lockNextCameraMode = false;
    CameraMode previousCameraMode = CameraMode::Auto;
    double cameraModeChangedTime = 0;
    float screenShakeDuration = 0;
    float screenShakeAmount = 0;
    float introElapsedTime = 0;
    float introDuration = 12;
    std::vector<engine::Ref<engine::Transform>> introSequence;
    engine::Subscription onChangeCameraMode;
    engine::Subscription onScreenShake;
    engine::Subscription onTurnStart;
};

}  // namespace game
