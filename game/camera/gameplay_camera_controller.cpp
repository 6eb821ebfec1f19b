/*
 * Drives the main camera through one routine, MoveCamera, which Update calls each frame with the
 * mode currently held. Start finds the objects to frame, prepares the intro and subscribes to the
 * event hub. The camera-mode handler mostly stores a pending request, which the next MoveCamera
 * consumes. MoveCamera settles the mode, asks GetTargetPosition for a point and a zoom, and eases
 * position and size by the time since cameraModeChangedTime. That clock is shared: the turn
 * handler restarts it as well.
 */
#include "game/camera/gameplay_camera_controller.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/player/slingshot.hpp"

namespace game {

ENGINE_COMPONENT(GameplayCameraController);

namespace {
engine::Vec2 XY(const engine::Transform* t) {
    engine::Vec3 p = t->position();
    return {p.x, p.y};
}
}  // namespace

// The result divides the time since the last change to give the share of the remaining gap covered
// in each frame, so it must not be zero. The camera gets close to its target well before this many
// seconds have passed.
float GameplayCameraController::GetCameraModeTransitionTime(CameraMode m) {
    switch (m) {
        case CameraMode::ShowCourse:
            return Constants::ShowCourseTransitionTime;
        case CameraMode::ShowGoal:
        case CameraMode::PlayerCloseUp:
        case CameraMode::ShowObjectOfInterest:
            return Constants::CloseTransitionTime;
        default:
            return Constants::TransitionTime;
    }
}

void GameplayCameraController::Start() {
    engine::GameObject* cometObject = world().FindWithTag("Player");
    engine::GameObject* goalObject = world().FindWithTag("Finish");
    // Without both objects nothing is subscribed and mainCamera stays null, which makes Update
    // return at once.
    if (!cometObject || !goalObject) return;

    comet = &cometObject->transform();
    if (engine::GameObject* ai = world().FindWithTag("AI")) rocky = &ai->transform();
    playerAffectedByGravity = cometObject->GetComponent<AffectedByGravity>();
    playerSlingshot = cometObject->GetComponent<Slingshot>();
    player = comet;
    ComputeWallBounds();
    goal = &goalObject->transform();

    mainCamera = engine::Camera::main(world());
    if (mainCamera) {
        engine::Transform& t = mainCamera->transform();
        engine::Vec2 p = XY(comet.get());
        t.SetPosition({p.x, p.y, t.position().z});
        mainCamera->SetOrthographicSize(Constants::StartSize);
        // This call starts the transition clock: the mode differs from the initial Auto, so the
        // elapsed time is zero and the camera stays where it was just put.
        MoveCamera(CameraMode::ShowPlayer);
    }

    introElapsedTime = 0;
    const CourseProperties* course = world().FindObjectOfType<CourseProperties>();
    if (course && course->PlayIntro) {
        // An empty entry still takes its slot in the intro; the camera then looks at the comet for
        // that time. Two objects give 12 + 2 * 3 = 18 seconds: comet until 6, objects until 9 and
        // 12, goal until 18.
        for (auto& object : course->IntroObjects)
            introSequence.emplace_back(object ? &object->transform() : nullptr);
        introDuration = Constants::IntroBaseDuration +
                        Constants::IntroObjectTime * static_cast<float>(introSequence.size());
    } else {
        // Larger than the default introDuration of 12, so the intro counts as finished from the
        // first frame.
        introElapsedTime = Constants::NoIntro;
    }

    cameraMode = CameraMode::Auto;
    onChangeCameraMode = GlobalEvents::OnChangeCameraMode.SubscribeScoped(
        this, &GameplayCameraController::GlobalEvents_OnChangeCameraMode);
    onScreenShake = GlobalEvents::OnScreenShake.SubscribeScoped(
        this, &GameplayCameraController::GlobalEvents_OnScreenShake);
    onTurnStart =
        GlobalEvents::OnTurnStart.SubscribeScoped(this, &GameplayCameraController::GlobalEvents_OnTurnStart);
}

// The bounding box of the widest "Wall" edge collider; its top edge is the origin and its
// height is negative.
void GameplayCameraController::ComputeWallBounds() {
    for (engine::GameObject* wall : world().FindGameObjectsWithTag("Wall")) {
        auto* edge = wall->GetComponent<engine::EdgeCollider2D>();
        // An edge without points is skipped because the bounds are seeded from its first point.
        if (!edge || edge->points().empty()) continue;
        float minX = edge->points()[0].x, maxX = minX, minY = edge->points()[0].y, maxY = minY;
        for (const engine::Vec2& p : edge->points()) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        engine::Vec3 w = wall->transform().position();
        // Points spanning x -10 to 10 and y -5 to 5 on a wall at the origin give {-10, 5, 20,
        // -10}.
        Rect r{w.x + minX, w.y + maxY, maxX - minX, minY - maxY};
        if (std::abs(r.width) > std::abs(wallBounds.width) ||
            (std::abs(r.width) <= std::abs(wallBounds.width) &&
             std::abs(r.height) > std::abs(wallBounds.height)))
            wallBounds = r;
    }
}

void GameplayCameraController::GlobalEvents_OnChangeCameraMode(CameraMode requested,
                                                               engine::Transform* target, bool lockCamera) {
    // A later request before the next MoveCamera replaces this one. Auto doubles as "nothing
    // pending", so asking for it cannot go through nextCameraMode; it releases a locked mode
    // directly below.
    nextObjectOfInterest = target;
    nextCameraMode = requested;
    lockNextCameraMode = lockCamera;
    if (requested == CameraMode::Auto) cameraMode = CameraMode::Auto;
}

void GameplayCameraController::GlobalEvents_OnScreenShake(float strength, float duration) {
    // A new shake replaces the one in progress, even if that was stronger or longer.
    screenShakeDuration = duration;
    screenShakeAmount = strength;
}

void GameplayCameraController::GlobalEvents_OnTurnStart(int, Team team) {
    // On the opponent's turn the camera stays with the comet if the scene has no AI object.
    engine::Ref<engine::Transform> followed = team == Team::Player || !rocky ? comet : rocky;
    if (followed == player) return;
    player = followed;
    // The mode may stay the same across turns, so MoveCamera would not restart the clock itself
    // and the view could jump to the other body.
    cameraModeChangedTime = time().time();
}

void GameplayCameraController::Update() {
    if (time().timeScale() == 0 || !mainCamera) return;
    MoveCamera(cameraMode);
    if (screenShakeDuration > 0) screenShakeDuration -= time().deltaTime();
}

void GameplayCameraController::MoveCamera(CameraMode requested) {
    // Saved before the mode is chosen, because GetCameraMode may replace objectOfInterest during
    // the intro.
    engine::Ref<engine::Transform> previousInterest = objectOfInterest;

    CameraMode frameMode;
    // A pending request wins over the held mode, which wins over the automatic choice. An unlocked
    // request lasts for one call, then cameraMode falls back to Auto; a locked one holds until
    // another request arrives. Intro time stands still while a request or held mode decides, since
    // only GetCameraMode advances it.
    if (nextCameraMode != CameraMode::Auto) {
        frameMode = nextCameraMode;
        cameraMode = lockNextCameraMode ? nextCameraMode : CameraMode::Auto;
        nextCameraMode = CameraMode::Auto;
    } else if (requested != CameraMode::Auto) {
        frameMode = requested;
    } else {
        frameMode = GetCameraMode();
    }
    mode = frameMode;

    // A request without a target leaves the previous object of interest in place.
    if (nextObjectOfInterest) {
        objectOfInterest = nextObjectOfInterest;
        nextObjectOfInterest.reset();
    }

    double now = time().time();
    if (frameMode != previousCameraMode)
        if (engine::Trace* trace = world().trace())
            trace->Write({{"cameraMode", engine::EnumName(frameMode)}});
    // Moving from one object to the next keeps the mode, so the change of object has to restart
    // the easing too.
    if (frameMode != previousCameraMode || (frameMode == CameraMode::ShowObjectOfInterest &&
                                            objectOfInterest && objectOfInterest != previousInterest))
        cameraModeChangedTime = now;
    previousCameraMode = frameMode;

    CameraPosition target = GetTargetPosition(frameMode);
    engine::Transform& cam = mainCamera->transform();
    engine::Vec3 current = cam.position();
    engine::Vec3 desired(target.Position, current.z);
    if (screenShakeDuration > 0) {
        // Full strength until the last second, then a linear fade: strength 2 with 0.5 seconds
        // left gives offsets within 1 unit. The offset is added to the target, so the easing
        // factor below damps it early in a transition.
        float a = screenShakeAmount * std::clamp(screenShakeDuration, 0.0f, 1.0f);
        desired += engine::Vec3(random().Range(-a, a), random().Range(-a, a), 0);
    }
    // With a transition time of 10 seconds, 2.5 seconds after a change each frame covers a quarter
    // of the remaining distance; from 10 seconds on the camera sits on its target.
    float k =
        std::clamp(static_cast<float>((now - cameraModeChangedTime) / GetCameraModeTransitionTime(frameMode)),
                   0.0f, 1.0f);
    cam.SetPosition(current + (desired - current) * k);

    float size = mainCamera->orthographicSize();
    // A wider screen needs less height for the same width: zoom 16 at aspect 1.778 gives a size of
    // about 12.
    float wanted = OrthographicSizeFor(target.Zoom, mainCamera->aspect());
    float s = std::clamp(engine::Lerp(size, wanted, k), Constants::MinimumSize, Constants::MaximumSize);
    // A second easing limits how fast the size changes; the cap at 1 keeps frames longer than 1/8
    // second from overshooting.
    mainCamera->SetOrthographicSize(
        engine::Lerp(size, s, std::min(1.0f, Constants::ZoomFollowRate * time().deltaTime())));
}

// Call it at most once per frame: during the intro it advances the clock and sets objectOfInterest
// as well as returning a mode.
CameraMode GameplayCameraController::GetCameraMode() {
    if (introElapsedTime < introDuration) {
        introElapsedTime += time().deltaTime();
        float t = introElapsedTime;
        if (t < Constants::IntroPlayerTime) return CameraMode::ShowPlayer;
        for (size_t k = 0;; ++k) {
            if (k >= introSequence.size()) return CameraMode::ShowGoal;
            // With two objects, t = 7 is below 9 and picks the first, t = 10 is below 12 and picks
            // the second, and t = 13 runs off the end and shows the goal.
            if (t < Constants::IntroPlayerTime + Constants::IntroObjectTime * static_cast<float>(k + 1)) {
                objectOfInterest = introSequence[k];
                return CameraMode::ShowObjectOfInterest;
            }
        }
    }
    if (playerAffectedByGravity && !playerAffectedByGravity->IsStationary()) return CameraMode::FollowPlayer;
    return CameraMode::ShowPlayer;
}

GameplayCameraController::CameraPosition GameplayCameraController::GetTargetPosition(
    CameraMode frameMode) const {
    engine::Vec2 cometAt = player ? XY(player.get()) : engine::Vec2(0);
    engine::Vec2 goalAt = goal ? XY(goal.get()) : cometAt;
    switch (frameMode) {
        case CameraMode::ShowPlayer:
            return {cometAt,
                    Constants::RestingZoom +
                        Constants::AimZoomPerPower * (playerSlingshot ? playerSlingshot->LaunchForce : 0.0f)};
        case CameraMode::ShowCourse:
            // The height is negative, so adding half of it goes down from the top edge to the
            // centre: 5 + -10 / 2 = 0.
            return {{wallBounds.x + wallBounds.width / 2, wallBounds.y + wallBounds.height / 2},
                    std::abs(std::max(wallBounds.width, wallBounds.height) * Constants::CourseZoomShare)};
        case CameraMode::GoalProximity: {
            float distance = glm::length(goal->position() - player->position());
            // At a distance of 20 the zoom is 20 * 0.6 + 3 = 15; the limits take hold below about
            // 11.7 and above about 28.3 units.
            return {cometAt + (goalAt - cometAt) * Constants::GoalShare,
                    std::clamp(distance * Constants::GoalZoomPerDistance + Constants::GoalZoomOffset,
                               Constants::GoalMinZoom, Constants::GoalMaxZoom)};
        }
        case CameraMode::ZoomIntoGoal:
            return {goalAt, Constants::ZoomIntoGoalZoom};
        case CameraMode::ShowGoal:
            return {goalAt, Constants::ShowGoalZoom};
        case CameraMode::PlayerCloseUp:
            return {cometAt, Constants::CloseUpZoom};
        case CameraMode::ShowObjectOfInterest:
            return {objectOfInterest ? XY(objectOfInterest.get()) : cometAt, Constants::ObjectOfInterestZoom};
        default:  // FollowPlayer, Auto, and ProximityAlert: nothing names an object in proximity
            return {cometAt, Constants::FlightZoom};
    }
}

}  // namespace game
