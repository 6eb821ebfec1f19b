#include "game/core/event_manager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

ENGINE_COMPONENT(EventManager);

namespace {
engine::World* traceWorld = nullptr;

void TraceBroadcast(const char* event, nlohmann::json args = nlohmann::json::object()) {
    if (!traceWorld || !traceWorld->trace()) return;
    traceWorld->trace()->Write({{"event", event}, {"args", std::move(args)}});
}
}  // namespace

void GlobalEvents::TraceTo(engine::World* world) {
    traceWorld = world;
}

void GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode mode, engine::Transform* target,
                                                  bool lockCamera) {
    TraceBroadcast("OnChangeCameraMode", {{"mode", engine::EnumName(mode)},
                                          {"target", target ? nlohmann::json(target->gameObject().name())
                                                            : nlohmann::json(nullptr)},
                                          {"lockCamera", lockCamera}});
    OnChangeCameraMode.Broadcast(mode, target, lockCamera);
}

void GlobalEvents::BroadcastCourceClearEvent() {
    TraceBroadcast("OnCourseClear");
    OnCourseClear.Broadcast();
}

void GlobalEvents::BroadcastAimStartEvent() {
    TraceBroadcast("OnAimStart");
    OnAimStart.Broadcast();
}

void GlobalEvents::BroadcastAimEndEvent() {
    TraceBroadcast("OnAimEnd");
    OnAimEnd.Broadcast();
}

void GlobalEvents::BroadcastLaunchEvent(engine::Vec2 direction, float force) {
    TraceBroadcast("OnLaunch", {{"direction", {direction.x, direction.y, 0.0f}}, {"force", force}});
    OnLaunch.Broadcast(engine::Vec3(direction, 0.0f), force);
}

void GlobalEvents::BroadcastReadyToLaunchEvent() {
    TraceBroadcast("OnReadyToLaunch");
    OnReadyToLaunch.Broadcast();
}

void GlobalEvents::BroadcastStartedMovingEvent() {
    TraceBroadcast("OnStartedMoving");
    OnStartedMoving.Broadcast();
}

void GlobalEvents::BroadcastScreenShakeEvent(float strength, float duration) {
    TraceBroadcast("OnScreenShake", {{"strength", strength}, {"duration", duration}});
    OnScreenShake.Broadcast(strength, duration);
}

void GlobalEvents::BroadcastTurnStartEvent(int turn, Team team) {
    TraceBroadcast("OnTurnStart", {{"turn", turn}, {"team", engine::EnumName(team)}});
    OnTurnStart.Broadcast(turn, team);
}

void GlobalEvents::BroadcastPhotonCollectedEvent(int count) {
    TraceBroadcast("OnPhotonCollected", {{"count", count}});
    OnPhotonCollected.Broadcast(count);
}

void GlobalEvents::BroadcastStarCountChangedEvent(int count) {
    TraceBroadcast("OnStarCountChanged", {{"count", count}});
    OnStarCountChanged.Broadcast(count);
}

void GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType dialog) {
    TraceBroadcast("OnModalDialogOpened", {{"dialog", engine::EnumName(dialog)}});
    OnModalDialogOpened.Broadcast(dialog);
}

void GlobalEvents::BroadCastUndoLastMoveEvent() {
    TraceBroadcast("OnUndoLastMove");
    OnUndoLastMove.Broadcast();
}

}  // namespace game
